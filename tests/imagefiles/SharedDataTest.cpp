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
      "FujiFilm.raf",  // its preview's TIFF header stands at byte 160, not 120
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
