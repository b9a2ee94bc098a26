// The main window on a real X server (run by ctest under xvfb-run) with
// many tabs on several rows, and the bookmark set menu open over it; their
// screenshots left in the capture folder. Skipped on the offscreen platform.
#include "ExploreFixture.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include "RealWindow.h"
#include "platform/PageControl.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

class FenetreReelleOnglets : public ExploreTest {
protected:
  static QString Dossier()
  {
    const QString d = qEnvironmentVariable("LV_CAPTURE_DIR", QDir::tempPath());
    QDir().mkpath(d);
    return d;
  }
};

} // namespace

TEST_F(FenetreReelleOnglets, ManyTabsOnSeveralRowsAndTheBookmarkMenu)
{
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server (ctest runs this under xvfb-run)";
  EcritIni(QStringLiteral("[GENERAL]\r\nnEtatFen_Main=0\r\nnLeft_Main=0\r\nnTop_Main=0\r\nnWidth_Main=900\r\n"
                          "nHeight_Main=620\r\nlOngletsMultiLignes=1\r\n"));
  const QStringList noms{"Vacances 2023", "Mariage de Julie", "Scans", "Randonnée Alpes", "Famille", "Travail",
                         "Brouillons", "Concert", "Jardin & potager", "Anniversaire", "Archives 2019"};
  QStringList reps;
  for (const QString& n : noms)
    reps.append(donnees.CreeDossier(n));
  for (int i = 0; i < 6; ++i)
    donnees.CreeDossier(noms[0] + QStringLiteral("/sous-dossier %1").arg(i));
  auto fm = Demarre({reps[0]});
  for (int i = 1; i < reps.size(); ++i)
    fm->ExploreRep(true, reps[i]);
  Ui::TfmMainLV& u = *fm->ui();
  u.cbDossiers->setCurrentIndex(2);
  u.cbDossiers->activated(2);
  AttendAffichage(*fm);
  ASSERT_TRUE(fm->windowHandle()->isExposed());
  auto* pc = static_cast<TPageControl*>(u.pcGrilles);
  ASSERT_TRUE(pc->MultiLine());
  TMultiLineTabBar* barre = pc->BarreOnglets();
  EXPECT_GT(barre->NbRangees(), 1);
  // Every tab inside the bar, the pages below it.
  for (int i = 0; i < pc->count(); ++i)
    EXPECT_TRUE(barre->rect().contains(barre->RectOnglet(i))) << i;
  EXPECT_GE(fm->GrilleCourante()->mapTo(pc, QPoint(0, 0)).y(), barre->geometry().bottom());
  const QImage onglets = fm->screen()->grabWindow(fm->winId()).toImage();
  onglets.save(Dossier() + QStringLiteral("/onglets_multilignes.png"));

  // The set menu over the first folder's grid, some letters ticked.
  u.cbDossiers->setCurrentIndex(0);
  u.cbDossiers->activated(0);
  TFolderImageGrid* g = fm->GrilleCourante();
  const char lettres[] = "CKPT";
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(VaSurRep(*g, reps[0] + QStringLiteral("sous-dossier %1/").arg(i)));
    g->GereSignets(2, nullptr, lettres[i], false);
  }
  u.btSigAjt->click();
  QMenu* m = fm->findChild<QMenu*>(QStringLiteral("pmSignets"));
  ASSERT_NE(m, nullptr);
  AttendAffichage(*m);
  EXPECT_TRUE(m->isVisible());
  const QImage menu = fm->screen()->grabWindow(0).toImage();
  menu.save(Dossier() + QStringLiteral("/menu_signets.png"));
  m->hide();
}
