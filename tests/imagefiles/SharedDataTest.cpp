#include "imagefiles/FileKinds.h"
#include "imagefiles/PictureLoader.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace lv;
using namespace lv::test;

namespace {

// Decodes what was loaded, at an eighth for large JPEG data, as the
// thumbnail maker would.
QImage Decode(TImage& im)
{
  TJPEGImage* j = im.Picture().JPEG();
  if (j && j->ImageWidth() > 1000)
    j->SetScale(jsEighth);
  return im.Picture().Image();
}

} // namespace

TEST(SharedData, RealAndDamagedFiles)
{
  const QString racine = DonneesPartagees();
  if (racine.isEmpty())
    GTEST_SKIP() << "no shared test data";
  // Real files in which the loader's rules find no picture, with the reason.
  const QStringList sansImage = {
      "CanonRaw.cr2",  // thumbnail and preview are the text "<Dummy ... image data>"
      "CanonRaw.crw",  // the same in its CIFF heap
      "Nikon.nef",     // dummy JPEG previews; the IFD0 RGB strip is shorter than 160 x 106 x 3
      "ExifTool.tif",  // LZW image, no IFD1 and no Photoshop resources
      "GeoTiff.tif",   // palette image, no IFD1
      "Minolta.mrw",   // no THM side file beside it
      "Photoshop.psd", // no thumbnail resource (1033, 1036)
  };
  for (const char* sous : {"real", "hostile"}) {
    const bool lReel = QLatin1String(sous) == QLatin1String("real");
    const QFileInfoList fichiers = QDir(racine + sous).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& fi : fichiers) {
      SCOPED_TRACE(fi.filePath().toStdString());
      for (bool lGrand : {false, true}) {
        TImage im;
        bool lSauve = true;
        int32_t nType = -1;
        const bool lOK = LitImage(im, lGrand, fi.filePath(), {}, lSauve, true, nType);
        EXPECT_EQ(nType, CodeTypeFichier(fi.fileName()));
        if (lOK)
          Decode(im);  // must not crash either
        const bool lImage = EstJPEG(fi.fileName()) || EstAutreImage(fi.fileName());
        if (lReel && lImage && !sansImage.contains(fi.fileName())) {
          EXPECT_TRUE(lOK) << (lGrand ? "large" : "small");
          if (lOK) {
            EXPECT_FALSE(Decode(im).isNull()) << (lGrand ? "large" : "small");
          }
        }
      }
    }
  }
}

TEST(SharedData, FujiFilmRafGivesTheThumbnailOfTheJpegItPointsAt)
{
  const QString racine = DonneesPartagees();
  if (racine.isEmpty())
    GTEST_SKIP() << "no shared test data";
  // Byte 84 holds 148, where the embedded JPEG starts; its TIFF header is at
  // 160, not at 120.
  for (bool lGrand : {false, true}) {
    TImage im;
    bool lSauve = true;
    int32_t nType = -1;
    int32_t nLarg = 0, nHaut = 0;
    const TTailleLueEvent taille = [&](int32_t l, int32_t h, bool&) { nLarg = l, nHaut = h; };
    ASSERT_TRUE(LitImage(im, lGrand, racine + "real/FujiFilm.raf", taille, lSauve, true, nType));
    EXPECT_EQ(nType, ntAutre);
    EXPECT_EQ(QSize(nLarg, nHaut), QSize(160, 120));
    EXPECT_EQ(Decode(im).size(), QSize(160, 120));
  }
}
