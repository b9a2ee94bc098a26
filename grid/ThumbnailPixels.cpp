#include "grid/ThumbnailPixels.h"

namespace lv {

QImage VignettePrete(const TEnrContCell& img)
{
  const QImage& src = img.imVig;
  if (src.isNull())
    return {};
  return src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace lv
