// A whole session and the next one: what the user left (window, tabs,
// history, bookmarks) comes back from LV.ini.
#include "ExploreFixture.h"

#include <QComboBox>
#include <QTabWidget>

#include "components/BigIniFiles.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

TEST_F(ExploreTest, StartExploreExitAndStartAgainBringsTheSessionBack)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  const QString b1 = donnees.CreeDossier(QStringLiteral("B/b1"));
  const QString c = donnees.CreeDossier(QStringLiteral("C"));
  const QString c1 = donnees.CreeDossier(QStringLiteral("C/c1"));
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveOnglets=1\r\nlSauveSignets=1\r\nnEtatFen_Main=0\r\n"));

  auto fm = Demarre({a});
  fm->ExploreRep(true, b);
  ASSERT_TRUE(VaSurRep(*fm->GrilleCourante(), b1));
  // Bookmark K on B's sub-folder b1, so the next session can check that it comes back on B's tab
  // only.
  ASSERT_EQ(fm->GrilleCourante()->GereSignets(2, nullptr, 'K', true), 1);
  fm->ExploreRep(true, c);
  ASSERT_TRUE(VaSurRep(*fm->GrilleCourante(), c1));
  ASSERT_EQ(fm->GrilleCourante()->GereSignets(2, nullptr, 'Z', true), 1);
  ASSERT_EQ(fm->GrilleCourante()->GereSignets(2, nullptr, 'A', true), 1);  // moves the letter: Z goes
  // Both the index and the activated signal are set so that B becomes the current tab. The next
  // start expects tab 1 and B's caption.
  fm->ui()->cbDossiers->setCurrentIndex(1);
  emit fm->ui()->cbDossiers->activated(1);
  fm->setGeometry(30, 40, 700, 500);
  ASSERT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13 - ") + b);
  // Arrete ends the first session; its state is read back from LV.ini by the next Demarre.
  Arrete(fm);

  // No folder argument this time: tabs, geometry and current tab can only come from the saved
  // session.
  fm = Demarre();
  EXPECT_EQ(fm->geometry(), QRect(30, 40, 700, 500));
  EXPECT_FALSE(fm->isMaximized());
  EXPECT_EQ(Onglets(*fm), (QStringList{a, b, c}));
  EXPECT_EQ(fm->ui()->pcGrilles->tabText(1), QStringLiteral("B"));
  EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), 1);
  EXPECT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13 - ") + b);
  // Restoring explores the tabs in order: the last one restored is newest.
  EXPECT_EQ(Historique(*fm), (QStringList{c, b, a}));
  // The tree shows A even though B's tab is current.
  EXPECT_EQ(fm->RepCourantArbre(), a);

  TFolderImageGrid* gb = fm->GrilleOnglet(1);
  ASSERT_NE(gb, nullptr);
  ASSERT_EQ(gb->GereSignets(4, nullptr, 'K', false), 1);
  // Going to K on B's grid makes b1's row the current one.
  EXPECT_EQ(gb->Ligne(gb->CurrentDataRow())->cChemin, b1);
  TFolderImageGrid* gc = fm->GrilleOnglet(2);
  EXPECT_EQ(gc->GereSignets(5, nullptr, 'A', false), 1);
  EXPECT_EQ(gc->GereSignets(5, nullptr, 'Z', false), 0);
  // Bookmarks stay with their tab: A's grid has no K.
  EXPECT_EQ(fm->GrilleOnglet(0)->GereSignets(5, nullptr, 'K', false), 0);
  // Neither session raised an error box.
  EXPECT_TRUE(boitesErr.erreurs.isEmpty());
}
