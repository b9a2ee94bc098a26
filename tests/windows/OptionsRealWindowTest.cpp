// The options dialog in a real window on an X server (run by ctest under
// xvfb-run), one screenshot per page left in the capture folder: the
// colour rows with their swatches, the line samples, the program and purge
// controls, the verb and metadata group. Skipped on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QScreen>
#include <QWindow>

#include "RealWindow.h"
#include "VerbStandIn.h"
#include "ui_Options_fm.h"
#include "windows/Options_fm.h"

namespace lv {
namespace {

// The pixels of r exactly c.
int Pixels(const QImage& img, const QRect& r, const QColor& c)
{
  int n = 0;
  for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
      n += img.pixelColor(x, y) == c;
  return n;
}

TEST(FenetreReelleOptions, EachPageAsItShows)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  test::TVerbesEnMemoire verbes;
  TOptionsLV o = OptionsParDefaut();
  o.nValOuvrImg = nOuvrImgPleinEcran;
  o.cValOIAppliChoisie = QStringLiteral("/usr/bin/visionneuse");
  TfmOptions fm(nullptr, o, QDir::tempPath() + QStringLiteral("/absent/"));
  Ui::TfmOptions& u = *fm.ui();
  fm.show();
  test::AttendAffichage(fm);
  ASSERT_TRUE(fm.windowHandle()->isExposed());
  const QString dossier = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
  QDir().mkpath(dossier);

  struct Page {
    const char* nom;
    QWidget* page;
  } pages[] = {{"apparence", u.tsLVApparence}, {"divers", u.tsLVDivers}, {"general", u.tsGeneral}};
  for (const Page& p : pages) {
    SCOPED_TRACE(p.nom);
    if (p.page == u.tsGeneral) {
      u.pcOptions->setCurrentWidget(u.tsGeneral);
      u.lbCoulMD->setCurrentRow(2);
    } else {
      u.pcOptions->setCurrentWidget(u.tsLorv);
      u.pcLorv->setCurrentWidget(p.page);
    }
    test::AttendAffichage(fm);
    const QImage capture = fm.screen()->grabWindow(fm.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(capture.isNull());
    capture.save(dossier + QStringLiteral("/options_%1.png").arg(QLatin1String(p.nom)));
    if (p.page == u.tsLVApparence) {
      // The swatches of the bookmarks' red and the read folders' yellow.
      const QRect r(u.lbCouleurs->viewport()->mapTo(&fm, QPoint(0, 0)), u.lbCouleurs->viewport()->size());
      EXPECT_GE(Pixels(capture, r, QColor(255, 0, 0)), 100);
      EXPECT_GE(Pixels(capture, r, QColor(255, 255, 160)), 100);
    } else if (p.page == u.tsGeneral) {
      // The EXIF text's green on the selected row and on its button.
      const QRect r(u.btChangeCoulMD->mapTo(&fm, QPoint(0, 0)), u.btChangeCoulMD->size());
      EXPECT_GE(Pixels(capture, r, QColor(0, 128, 0)), 100);
    }
  }
}

} // namespace
} // namespace lv
