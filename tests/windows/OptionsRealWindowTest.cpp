// The options dialog in a real window on an X server (run by ctest under
// xvfb-run), one screenshot per page left in the capture folder: the
// colour rows with their swatches, the line samples, the program and purge
// controls, the verb and metadata group. Skipped on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include "RealWindow.h"
#include "TestSupport.h"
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

  // The font list dropped: 20 names below its field (the system's own, and
  // more when it has fewer than 20), each in its own face, and a scroll bar.
  u.pcOptions->setCurrentWidget(u.tsLorv);
  u.pcLorv->setCurrentWidget(u.tsLVApparence);
  test::AttendAffichage(fm);
  for (int i = u.cbNomPolice->count(); i < 25; ++i)
    u.cbNomPolice->addItem(QStringLiteral("Police %1").arg(i));
  u.cbNomPolice->showPopup();
  QWidget* liste = u.cbNomPolice->view()->window();
  ASSERT_TRUE(test::AttendsQue([liste] { return liste->isVisible(); }, 5000));
  test::AttendAffichage(*liste);
  const QRect rListe = liste->geometry();
  const QImage ecran = fm.screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
  ecran.copy(fm.frameGeometry().united(rListe)).save(dossier + QStringLiteral("/options_polices.png"));
  EXPECT_EQ(u.cbNomPolice->view()->viewport()->height() / u.cbNomPolice->view()->sizeHintForRow(0), 20);
  // The scroll bar on the screen, beside the names.
  const QScrollBar* barre = u.cbNomPolice->view()->verticalScrollBar();
  EXPECT_TRUE(barre->isVisible());
  EXPECT_TRUE(rListe.contains(barre->mapToGlobal(barre->rect().center())));
  EXPECT_GE(rListe.top(), u.cbNomPolice->mapToGlobal(QPoint(0, u.cbNomPolice->height())).y() - 1);
  u.cbNomPolice->hidePopup();
}

} // namespace
} // namespace lv
