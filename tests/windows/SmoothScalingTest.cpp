// Area averaging: each pixel of the smaller picture is the mean of what it
// covers, and a part drawn alone is the very pixels of the whole.
#include <gtest/gtest.h>

#include <QImage>
#include <QRandomGenerator>

#include "JpegFixtures.h"
#include "windows/SmoothScaling.h"

namespace lv {
namespace {

QImage Bruit(int w, int h, quint32 nGraine)
{
  QImage img(w, h, QImage::Format_RGB32);
  QRandomGenerator g(nGraine);
  for (int y = 0; y < h; ++y) {
    auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x)
      p[x] = 0xFF000000u | (g.generate() & 0xFFFFFFu);
  }
  return img;
}

TEST(ReductionLisse, UnePartieDonneLesPixelsDuTout)
{
  // Sizes and factors of every kind: a third, three quarters, a fit that
  // is no simple fraction, a reduction by more than ten.
  struct {
    QSize src, dest;
    QRect zone;
  } const cas[] = {
      {{640, 480}, {201, 151}, {37, 25, 90, 70}},
      {{1000, 700}, {750, 525}, {333, 101, 300, 400}},
      {{999, 601}, {333, 200}, {0, 0, 1, 1}},
      {{2000, 1500}, {143, 107}, {140, 100, 3, 7}},
      {{3000, 40}, {1280, 17}, {5, 0, 1200, 17}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.dest.width());
    const QImage src = Bruit(c.src.width(), c.src.height(), quint32(c.dest.width()));
    const QImage tout = PartieReduite(src, c.dest, QRect(QPoint(0, 0), c.dest));
    const QImage partie = PartieReduite(src, c.dest, c.zone);
    ASSERT_EQ(tout.size(), c.dest);
    ASSERT_EQ(partie.size(), c.zone.size());
    EXPECT_EQ(partie, tout.copy(c.zone));
  }
}

TEST(ReductionLisse, MoyenneDesPixelsCouvertsSelonLeurPart)
{
  // One row 0, 90, 180 into two pixels of one and a half each:
  // (0 + 90 / 2) / 1.5 = 30 and (90 / 2 + 180) / 1.5 = 150.
  QImage src(3, 1, QImage::Format_RGB32);
  for (int x = 0; x < 3; ++x)
    src.setPixel(x, 0, qRgb(90 * x, 90 * x, 90 * x));
  const QImage r = PartieReduite(src, QSize(2, 1), QRect(0, 0, 2, 1));
  ASSERT_EQ(r.size(), QSize(2, 1));
  EXPECT_NEAR(qRed(r.pixel(0, 0)), 30, 1);
  EXPECT_NEAR(qRed(r.pixel(1, 0)), 150, 1);

  // A plain colour stays exactly that colour; a chequerboard turns grey.
  QImage uni(997, 613, QImage::Format_RGB32);
  uni.fill(QColor(12, 200, 77));
  const QImage u = PartieReduite(uni, QSize(100, 61), QRect(0, 0, 100, 61));
  for (int y = 0; y < u.height(); ++y)
    for (int x = 0; x < u.width(); ++x)
      ASSERT_EQ(u.pixel(x, y), qRgb(12, 200, 77)) << x << "," << y;
  QImage damier(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      damier.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  const QImage d = PartieReduite(damier, QSize(32, 32), QRect(0, 0, 32, 32));
  EXPECT_NEAR(qGreen(d.pixel(7, 9)), 128, 1);
}

TEST(ReductionLisse, QuadrantsRestentALeurPlace)
{
  const QImage q = test::ImageQuadrants(400, 300);
  const QImage r = PartieReduite(q, QSize(100, 75), QRect(0, 0, 100, 75));
  EXPECT_TRUE(test::Proche(r.pixelColor(10, 10), q.pixelColor(40, 40)));
  EXPECT_TRUE(test::Proche(r.pixelColor(90, 10), q.pixelColor(360, 40)));
  EXPECT_TRUE(test::Proche(r.pixelColor(10, 65), q.pixelColor(40, 260)));
  EXPECT_TRUE(test::Proche(r.pixelColor(90, 65), q.pixelColor(360, 260)));
}

TEST(ReductionLisse, ImageTresAllongee)
{
  QImage src(20000, 2, QImage::Format_RGB32);
  src.fill(qRgb(0, 0, 0));
  for (int x = 0; x < 20000; ++x)
    src.setPixel(x, 1, qRgb(200, 100, 50));
  const QImage r = PartieReduite(src, QSize(1280, 1), QRect(0, 0, 1280, 1));
  ASSERT_EQ(r.size(), QSize(1280, 1));
  EXPECT_NEAR(qRed(r.pixel(640, 0)), 100, 1);
  EXPECT_NEAR(qGreen(r.pixel(0, 0)), 50, 1);
}

TEST(ReductionLisse, RienADessiner)
{
  const QImage src = Bruit(50, 40, 1);
  EXPECT_TRUE(PartieReduite(QImage(), QSize(10, 10), QRect(0, 0, 10, 10)).isNull());
  EXPECT_TRUE(PartieReduite(src, QSize(0, 10), QRect(0, 0, 10, 10)).isNull());
  EXPECT_TRUE(PartieReduite(src, QSize(10, 10), QRect(20, 20, 5, 5)).isNull());
  EXPECT_TRUE(PartieReduite(src.convertToFormat(QImage::Format_RGB888), QSize(10, 10), QRect(0, 0, 10, 10)).isNull());
  // A zone reaching past the picture is cut to it.
  EXPECT_EQ(PartieReduite(src, QSize(10, 8), QRect(-5, 5, 100, 100)).size(), QSize(10, 3));
}

} // namespace
} // namespace lv
