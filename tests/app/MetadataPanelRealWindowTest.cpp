// The main window on a real X server (run by ctest under xvfb-run) with the
// metadata panel showing an image's EXIF tab, its screenshot left in the
// capture folder: labels in black, values bold in green, the tab set below
// them. Skipped on the offscreen platform.
#include "MetadataFixture.h"

#include <QDir>
#include <QScreen>
#include <QTabBar>
#include <QTextEdit>
#include <QWindow>

#include "RealWindow.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

class FenetreReelleMD : public MetadonneesTest {};

// The pixels of r close to c.
int Pixels(const QImage& img, const QRect& r, QColor c)
{
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor p = img.pixelColor(x, y);
      n += qAbs(p.red() - c.red()) < 40 && qAbs(p.green() - c.green()) < 40 && qAbs(p.blue() - c.blue()) < 40;
    }
  return n;
}

} // namespace

TEST_F(FenetreReelleMD, TheExifTabOfAnImage)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  EcritIni(QStringLiteral("[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=900\r\n"
                          "nHeight_Main=620\r\n"));
  TFolderImageGrid* g = nullptr;
  auto fm = DemarreSurMD(g);
  Ui::TfmMainLV& u = *fm->ui();
  ASSERT_TRUE(VaSurImage(*g, QStringLiteral("complet.jpg")));
  u.tsMetaDonnees->setCurrentIndex(1);
  AttendAffichage(*fm);
  ASSERT_TRUE(fm->windowHandle()->isExposed());
  const QImage capture = fm->screen()->grabWindow(fm->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const QString dossier = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(dossier);
  capture.save(dossier + QStringLiteral("/panneau_metadonnees_exif.png"));

  // The values in green in the rich edit, the labels in the text colour.
  const QRect rTexte(u.mmMetaDonnees->viewport()->mapTo(fm.get(), QPoint(0, 0)), u.mmMetaDonnees->viewport()->size());
  EXPECT_GT(Pixels(capture, rTexte, QColor(0, 128, 0)), 50);
  EXPECT_GT(Pixels(capture, rTexte, QColor(0, 0, 0)), 50);
  // The EXIF tab's caption in green too, the IPTC ones in blue.
  const QRect rOnglets(u.tsMetaDonnees->mapTo(fm.get(), QPoint(0, 0)), u.tsMetaDonnees->size());
  EXPECT_GT(Pixels(capture, rOnglets, QColor(0, 128, 0)), 10);
  EXPECT_GT(Pixels(capture, rOnglets, QColor(0, 0, 255)), 10);
  EXPECT_TRUE(u.mmMetaDonnees->toPlainText().startsWith(QStringLiteral("Appareil : Canon EOS 5D")));
}
