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
  const QStringList sansImage = {};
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
