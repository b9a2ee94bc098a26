/*
 * Checks TPicture, which holds either a JPEG or a bitmap. Loading by file name accepts only .jpg,
 * .jpeg and .thm in any case, and a failed load keeps what was held before. An assigned JPEG
 * shares its bytes, and a scale set through JPEG() changes the size the picture reports. Drawing,
 * TImage's auto-sizing and the stop bitmap in the resources are checked last.
 */
#include "platform/jpeg/Picture.h"

#include "JpegFixtures.h"
#include "TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

TEST(Picture, LoadingByFileNameChoosesTheTypeByExtension)
{
  TDossierTemp d;
  const QByteArray jpeg = JpegUni(30, 20, Qt::green);
  struct Cas {
    const char* nom;
    bool lCharge;
  } const cas[] = {
      {"a.jpg", true},  {"b.JPG", true},  {"c.jpeg", true},  {"d.JpEg", true}, {"e.thm", true},
      {"f.THM", true},  {"g.b.Thm", true}, {"h.jpe", false}, {"i.png", false}, {"sans", false},
      {"j.jpg.txt", false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TPicture p;
    // The same JPEG bytes are written under each name, so only the name decides: "j.jpg.txt" shows
    // the last extension counts, and "g.b.Thm" shows an earlier dot does not matter.
    EXPECT_EQ(p.LoadFromFile(d.Ecrit(c.nom, jpeg)), c.lCharge);
    EXPECT_EQ(p.EstJPEG(), c.lCharge);
    EXPECT_EQ(p.Width(), c.lCharge ? 30 : 0);
  }
  EXPECT_EQ(TPicture::FileFormatDescription("THM"), "Thumbnail of JPEG Image File");
  // A folder named like a picture is no file to load.
  TPicture p;
  EXPECT_FALSE(p.LoadFromFile(d.CreeDossier("dossier.jpg")));
}

TEST(Picture, FailedLoadLeavesThePictureAsItWas)
{
  TDossierTemp d;
  TPicture p;
  QImage bmp(7, 5, QImage::Format_RGB32);
  bmp.fill(Qt::red);
  p.Assign(bmp);
  EXPECT_FALSE(p.LoadFromFile(d.Ecrit("abime.jpg", "pas un jpeg")));
  // Neither a file that holds no JPEG nor a missing path replaces the red 7 x 5 bitmap assigned
  // before.
  EXPECT_FALSE(p.LoadFromFile(d.Chemin() + "absent.jpg"));
  EXPECT_FALSE(p.EstJPEG());
  EXPECT_EQ(p.Width(), 7);
  EXPECT_EQ(p.Height(), 5);
}

TEST(Picture, HoldsAJpegOrABitmapAndDrawsEither)
{
  TJPEGImage j;
  ASSERT_TRUE(j.LoadFromData(JpegUni(16, 8, QColor(0, 0, 255))));
  TPicture pj;
  pj.Assign(j);
  ASSERT_TRUE(pj.EstJPEG());
  EXPECT_EQ(pj.JPEG()->Data().constData(), j.Data().constData());  // shared, not copied
  pj.JPEG()->SetScale(jsHalf);
  // Half of 16 x 8 is 8 x 4, yet j stays 16 wide: the bytes are shared but the scale belongs to
  // the picture's own JPEG.
  EXPECT_EQ(pj.Width(), 8);
  EXPECT_EQ(pj.Height(), 4);
  EXPECT_EQ(j.Width(), 16);
  TPicture copie = pj;
  EXPECT_EQ(copie.Width(), 8);

  QImage bmp(4, 4, QImage::Format_RGB32);
  bmp.fill(QColor(255, 0, 0));
  TPicture pb;
  pb.Assign(bmp);
  EXPECT_FALSE(pb.EstJPEG());
  EXPECT_EQ(pb.JPEG(), nullptr);

  QImage toile(24, 8, QImage::Format_RGB32);
  toile.fill(Qt::white);
  {
    QPainter p(&toile);
    EXPECT_TRUE(pj.Draw(p, 0, 0));
    EXPECT_TRUE(pb.StretchDraw(p, QRect(16, 0, 8, 8)));
    EXPECT_FALSE(TPicture().Draw(p, 0, 0));
  }
  EXPECT_TRUE(Proche(toile.pixelColor(2, 2), QColor(0, 0, 255)));
  // Pixel (2, 6) lies below the 4 rows the half-scale JPEG covers, so it stays white.
  EXPECT_TRUE(Proche(toile.pixelColor(2, 6), Qt::white, 0));  // drawn at the half scale: 8 x 4
  EXPECT_TRUE(Proche(toile.pixelColor(20, 4), QColor(255, 0, 0), 0));
}

TEST(Picture, ImageSizesItselfToItsPicture)
{
  TImage im;
  im.SetSize(50, 50);
  EXPECT_EQ(im.Width(), 50);
  QImage bmp(12, 9, QImage::Format_RGB32);
  bmp.fill(Qt::black);
  im.Picture().Assign(bmp);
  EXPECT_EQ(im.Width(), 12);
  EXPECT_EQ(im.Height(), 9);
  im.SetAutoSize(false);
  // With auto-size off, the 50 x 50 size set earlier is reported again.
  EXPECT_EQ(im.Width(), 50);
}

TEST(Picture, PlaceholderBitmapIsInTheResources)
{
  const QImage stop(QStringLiteral(":/BM_STOP.xpm"));
  ASSERT_EQ(stop.size(), QSize(200, 200));
  // The bottom-left pixel gives the transparent colour: magenta.
  EXPECT_EQ(stop.pixelColor(0, 199), QColor(255, 0, 255));
  int nRouges = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x)
      nRouges += stop.pixelColor(x, y).red() > 180 && stop.pixelColor(x, y).green() < 60 &&
                 stop.pixelColor(x, y).blue() < 60;
  EXPECT_GT(nRouges, 2000);  // the sign
}
