/*
 * Converts a cell's thumbnail to RGB32, or to premultiplied ARGB32 when it has alpha; null when it
 * has none.
 */
#include "grid/ThumbnailPixels.h"

#include "platform/jpeg/Picture.h"

namespace lv {

QImage VignettePrete(const TEnrContCell& img)
{
  if (!img.imVig)
    return {};
  const QImage src = img.imVig->Picture().Image();
  if (src.isNull())
    return {};
  return src.convertToFormat(src.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

} // namespace lv
