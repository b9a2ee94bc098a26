/*
 * These tests check that DessineStop fills an nDim square with the given colour and stretches the
 * stop figure over it with its magenta background left transparent. Red pixels are counted against
 * the reference bitmap's count, scaled by area.
 */
#include "imagefiles/Placeholder.h"

#include <gtest/gtest.h>

using namespace lv;

namespace {

// Counts pixels that are strongly red, with red above 180 and both green and blue below 60.
int CompteRouges(const QImage& img)
{
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      n += c.red() > 180 && c.green() < 60 && c.blue() < 60;
    }
  return n;
}

} // namespace

TEST(Placeholder, FigureOverAFilledSquare)
{
  const QColor fond = VersQColor(clWindow);
  struct Cas {
    int nDim;
    TColor nCouleur;
    QColor attendu;
  } const cas[] = {{200, clWindow, fond}, {100, clWindow, fond}, {100, clNavy, QColor(0, 0, 128)}};
  // The reference count for the 200-pixel size. More than 2000 red pixels shows the figure is
  // really present.
  const int nRouges200 = CompteRouges(BitmapStop());
  ASSERT_GT(nRouges200, 2000);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nDim);
    TImage im;
    im.SetAutoSize(false);
    DessineStop(c.nDim, c.nCouleur, im);
    EXPECT_EQ(im.Width(), c.nDim);
    EXPECT_EQ(im.Height(), c.nDim);
    const QImage img = im.Picture().Image();
    ASSERT_EQ(img.size(), QSize(c.nDim, c.nDim));
    // The magenta background is transparent: the corners show the fill.
    for (QPoint p : {QPoint(0, 0), QPoint(0, c.nDim - 1), QPoint(c.nDim - 1, c.nDim - 1)})
      EXPECT_EQ(img.pixelColor(p), c.attendu);
    for (int y = 0; y < c.nDim; ++y)
      for (int x = 0; x < c.nDim; ++x)
        ASSERT_FALSE(img.pixelColor(x, y) == QColor(255, 0, 255));
    // The figure is stretched over the whole square: at half size, a
    // quarter of the sign's pixels.
    const int nRouges = CompteRouges(img);
    // The count scales with area. At 100 pixels it is (100 / 200)² = a quarter of the reference,
    // within 15 percent for resampling.
    const double nAttendu = nRouges200 * (c.nDim / 200.0) * (c.nDim / 200.0);
    EXPECT_NEAR(nRouges, nAttendu, nAttendu * 0.15);
  }
}
