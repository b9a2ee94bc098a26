// The area average that reduces EXIF thumbnails, against Qt's smooth scaling.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "imagefiles/AreaReduction.h"
#include "imagefiles/PictureLoader.h"
#include "imagefiles/ThumbnailGeometry.h"
#include "imagefiles/ThumbnailMaker.h"

#include <QDir>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>

using namespace lv;

namespace {

// The largest difference of one channel between two pictures of one size.
int EcartMax(const QImage& a, const QImage& b)
{
  // Walks every pixel of both pictures as 32-bit QRgb rows and keeps the largest absolute
  // difference of red, green, blue or alpha, starting from 0. It reads b with a's width and
  // height, so callers check that the sizes match before calling.
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      n = std::max({n, std::abs(qRed(p[x]) - qRed(q[x])), std::abs(qGreen(p[x]) - qGreen(q[x])),
                    std::abs(qBlue(p[x]) - qBlue(q[x])), std::abs(qAlpha(p[x]) - qAlpha(q[x]))});
    }
  }
  return n;
}

// Our reduction beside Qt's smooth scaling of the same picture.
void CompareAQt(const QImage& src, int nLarg, int nHaut, const std::string& cNom)
{
  // ASSERT_TRUE in this void helper returns from the helper only, so a refused reduction skips the
  // checks below while the calling loop goes on with its next case.
  QImage nous;
  ASSERT_TRUE(ReduitParAires(src, nLarg, nHaut, nous)) << cNom;
  // Qt's result is turned to RGB32, the format the reduction is expected to give, so that EcartMax
  // reads both pictures in one layout.
  const QImage qt = src.scaled(nLarg, nHaut, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(nous.size(), qt.size()) << cNom;
  EXPECT_EQ(nous.format(), QImage::Format_RGB32) << cNom;
  EXPECT_LE(EcartMax(nous, qt), 2) << cNom << " " << src.width() << "x" << src.height() << " to " << nLarg << "x"
                                   << nHaut;
}

enum class TMotif { Bruit, Damier, Degrade };

// Builds a w by h RGB32 picture. The generator is seeded from the size, so 160 by 120 gives seed
// 160120 and the same noise on every run. The checkerboard alternates single black and white
// pixels. The gradient divides by max(1, w - 1), so a picture one pixel wide, like 1 by 9, never
// divides by zero; with w = 3, x = 2 gives 2 * 255 / 2 = 255.
QImage Motif(TMotif m, int w, int h)
{
  QImage img(w, h, QImage::Format_RGB32);
  QRandomGenerator alea(uint32_t(w * 1000 + h));
  for (int y = 0; y < h; ++y) {
    QRgb* p = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      switch (m) {
      case TMotif::Bruit: p[x] = 0xFF000000u | (alea.generate() & 0xFFFFFF); break;
      case TMotif::Damier: p[x] = ((x + y) % 2) ? 0xFFFFFFFFu : 0xFF000000u; break;
      case TMotif::Degrade: p[x] = qRgb(x * 255 / std::max(1, w - 1), y * 255 / std::max(1, h - 1), (x * y) % 256); break;
      }
    }
  }
  return img;
}

} // namespace

TEST(AreaReduction, WithinTwoLevelsOfQtOverSizesAndPictures)
{
  struct TCas {
    int sw, sh, dw, dh;
  };
  // Source then target sizes: ratios near 1 such as 101 to 100, flat or narrow pictures down to
  // one pixel in a dimension, and 100 by 100 kept at its own size.
  const TCas cas[] = {
      {160, 120, 100, 75}, {160, 107, 100, 67}, {120, 160, 76, 100}, {101, 100, 100, 99}, {199, 3, 100, 2},
      {3, 3, 2, 2},        {7, 1, 3, 1},        {1, 9, 1, 4},        {256, 192, 100, 75}, {320, 240, 100, 75},
      {150, 100, 100, 67}, {100, 100, 100, 100},
  };
  for (const TMotif m : {TMotif::Bruit, TMotif::Damier, TMotif::Degrade})
    for (const TCas& c : cas)
      CompareAQt(Motif(m, c.sw, c.sh), c.dw, c.dh, "motif " + std::to_string(int(m)));
}

TEST(AreaReduction, EachPixelTheAverageOfTheAreaItCovers)
{
  // Three source columns into two: the middle one is shared half and half.
  QImage src(3, 2, QImage::Format_RGB32);
  // Each target pixel covers one and a half source columns over both rows, so its weights total 6
  // when counted in halves. The left pixel's three channel sums are each 240, giving 40.
  const QRgb px[2][3] = {{qRgb(30, 0, 90), qRgb(60, 150, 0), qRgb(90, 30, 255)},
                         {qRgb(0, 0, 30), qRgb(120, 90, 0), qRgb(6, 60, 255)}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      src.setPixel(x, y, px[y][x]);
  QImage dest;
  ASSERT_TRUE(ReduitParAires(src, 2, 1, dest));
  // Left pixel: (2 x column 0 + column 1) / 3 over both rows, and so on.
  EXPECT_EQ(dest.pixel(0, 0), qRgb((2 * 30 + 60 + 2 * 0 + 120) / 6, (0 + 150 + 0 + 90) / 6, (2 * 90 + 0 + 2 * 30) / 6));
  // Right pixel: red (60 + 180 + 120 + 12) / 6 = 62, green 420 / 6 = 70, blue 1020 / 6 = 170.
  // Every sum in this test divides by 6 exactly, so the check holds whatever rounding the
  // reduction applies.
  EXPECT_EQ(dest.pixel(1, 0), qRgb((60 + 2 * 90 + 120 + 2 * 6) / 6, (150 + 2 * 30 + 90 + 2 * 60) / 6, (4 * 255) / 6));
}

TEST(AreaReduction, RefusesWhatItCannotReduce)
{
  // The destination is filled red first and checked after all five refusals, so each refused call
  // must leave its size and pixels as they were. An ARGB32 source is refused just like a null one.
  QImage dest(5, 5, QImage::Format_RGB32);
  dest.fill(Qt::red);
  const QImage src = Motif(TMotif::Bruit, 10, 10);
  EXPECT_FALSE(ReduitParAires(src, 11, 5, dest));  // wider
  EXPECT_FALSE(ReduitParAires(src, 5, 11, dest));  // taller
  EXPECT_FALSE(ReduitParAires(src, 0, 5, dest));
  EXPECT_FALSE(ReduitParAires(src.convertToFormat(QImage::Format_ARGB32), 5, 5, dest));
  EXPECT_FALSE(ReduitParAires(QImage(), 1, 1, dest));
  EXPECT_EQ(dest.size(), QSize(5, 5));
  EXPECT_EQ(dest.pixel(0, 0), QColor(Qt::red).rgb());
}

// Every picture the loader gives for the shared camera files, reduced as an
// EXIF thumbnail of 160 pixels is to 100 (5/8) and to about half. The
// maker's own thumbnail of each stays Qt's, to within the same: those files
// are mostly too small to be reduced, and go on being enlarged by Qt.
TEST(AreaReduction, SharedCameraFilesWithinTwoLevelsOfQt)
{
  const QString donnees = test::DonneesPartagees();
  // Without the shared data folder the test is skipped instead of failed.
  if (donnees.isEmpty())
    GTEST_SKIP() << "no shared test data";
  const QString dossier = donnees + "real/";
  TFabriqueVignettes f;
  const TParamVignettes p{100, true, false, {}};
  int nCompares = 0;
  for (const QString& n : QDir(dossier).entryList(QDir::Files, QDir::Name)) {
    // The maker's work picture is read right after each Fabrique call, before the next file. Files
    // the maker fails on are passed over.
    const auto e = f.Fabrique(p, {}, dossier, n, 0, 0);
    if (!e->lOK)
      continue;
    TPicture& pic = f.Travail().Picture();
    // The plan rests on the JPEG header's dimensions when the picture has one, and on the bitmap's
    // otherwise.
    const int w = pic.JPEG() ? pic.JPEG()->ImageWidth() : pic.Bitmap().width();
    const int h = pic.JPEG() ? pic.JPEG()->ImageHeight() : pic.Bitmap().height();
    TPlanVignette plan;
    ASSERT_TRUE(PlanifieVignette(w, h, 100, plan)) << n.toStdString();
    const QImage src = pic.Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(src.isNull()) << n.toStdString();
    const QImage vig = e->imVig->Picture().Image().convertToFormat(QImage::Format_RGB32);
    // When the plan keeps the picture unchanged, the thumbnail is compared with the source itself;
    // otherwise it is compared with Qt's smooth scaling to the planned bitmap size.
    const QImage qt = plan.lInchangee ? src
                                      : src.scaled(plan.nLargBitmap, plan.nHautBitmap, Qt::IgnoreAspectRatio,
                                                   Qt::SmoothTransformation)
                                            .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(vig.size(), qt.size()) << n.toStdString();
    EXPECT_LE(EcartMax(vig, qt), 2) << n.toStdString();
    // Targets are 5/8 and 5/16 of the source plus one pixel, capped at the source size: a width of
    // 160 gives 100 + 1 = 101, then 50 + 1 = 51. A picture that would not shrink in either
    // dimension, like 1 by 1, is not compared.
    for (const int nDiv : {8, 16}) {
      const int nLarg = std::max(1, src.width() * 5 / nDiv), nHaut = std::max(1, src.height() * 5 / nDiv);
      if (nLarg < src.width() || nHaut < src.height())
        CompareAQt(src, std::min(nLarg + 1, src.width()), std::min(nHaut + 1, src.height()), n.toStdString());
    }
    ++nCompares;
  }
  // More than 20 files must have been compared, so a data folder that the loader mostly fails on
  // shows up as a failure.
  EXPECT_GT(nCompares, 20);
}
