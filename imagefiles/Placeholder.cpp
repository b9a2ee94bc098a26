/*
 * Draws the placeholder of an unreadable file: a resource bitmap, loaded once with its key colour
 * cleared, is stretched over a square filled with a given colour, and that square becomes the
 * image's picture and size.
 */
#include "imagefiles/Placeholder.h"

#include "platform/appearance/Resources.h"

#include <QPainter>

namespace lv {

const QImage& BitmapStop()
{
  static const QImage bm = [] {
    InitRessources();
    QImage img = QImage(QStringLiteral(":/BM_STOP.xpm")).convertToFormat(QImage::Format_ARGB32);
    if (img.isNull())
      return img;
    const QRgb transparent = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y) {
      QRgb* px = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (px[x] == transparent)
          px[x] = 0;
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }();
  return bm;
}

void DessineStop(int32_t nDim, TColor nCouleur, TImage& imImage)
{
  // A side below 1 would give a null bitmap, so one pixel is the least.
  if (nDim < 1)
    nDim = 1;
  QImage bmp(nDim, nDim, QImage::Format_RGB32);
  bmp.fill(VersQColor(nCouleur));
  {
    QPainter p(&bmp);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(QRect(0, 0, nDim, nDim), BitmapStop());
  }
  imImage.Picture().Assign(bmp);
  imImage.SetSize(nDim, nDim);
}

} // namespace lv
