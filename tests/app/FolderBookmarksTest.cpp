// The bookmarks of each root folder kept in a section of LV.ini named by
// that folder: written at once when one is set or cleared, loaded whenever
// the folder becomes a grid's root, and only while bookmark saving is on.
#include "ExploreFixture.h"

#include <QDir>

#include "components/BigIniFiles.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

int Pose(TFolderImageGrid& g, char c) { return g.GereSignets(2, nullptr, c, true); }
int Efface(TFolderImageGrid& g, char c) { return g.GereSignets(3, nullptr, c, true); }
bool Pris(TFolderImageGrid& g, char c) { return g.GereSignets(5, nullptr, c, false) == 1; }

} // namespace

TEST_F(ExploreTest, BookmarksAreWrittenAtOnceUnderTheirRootAndComeBackWithIt)
{
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveSignets=1\r\n"));
  const QString r = donnees.CreeDossier(QStringLiteral("Racine"));
  const QString un = donnees.CreeDossier(QStringLiteral("Racine/Un"));
  const QString deux = donnees.CreeDossier(QStringLiteral("Racine/Deux"));
  const QString autre = donnees.CreeDossier(QStringLiteral("Autre"));
  auto fm = Demarre({r});
  TFolderImageGrid* g = fm->GrilleCourante();
  ASSERT_NE(g, nullptr);

  ASSERT_TRUE(VaSurRep(*g, un));
  ASSERT_EQ(Pose(*g, 'K'), 1);
  QStringList lignes;
  ASSERT_TRUE(SectionSurDisque(r, &lignes));
  EXPECT_EQ(lignes, QStringList{QStringLiteral("K=") + un});
  ASSERT_TRUE(VaSurRep(*g, deux));
  ASSERT_EQ(Pose(*g, 'B'), 1);
  ASSERT_TRUE(SectionSurDisque(r, &lignes));
  EXPECT_EQ(lignes, (QStringList{QStringLiteral("B=") + deux, QStringLiteral("K=") + un}));
  // Moving a letter to another folder: one line per letter and per folder.
  ASSERT_EQ(Pose(*g, 'K'), 1);
  ASSERT_TRUE(SectionSurDisque(r, &lignes));
  EXPECT_EQ(lignes, QStringList{QStringLiteral("K=") + deux});
  // Clearing the last one removes the section.
  Efface(*g, 'K');
  EXPECT_FALSE(SectionSurDisque(r));

  ASSERT_TRUE(VaSurRep(*g, un));
  ASSERT_EQ(Pose(*g, 'K'), 1);
  // Another root in the same tab has none of them...
  fm->ExploreRep(false, autre);
  EXPECT_FALSE(Pris(*g, 'K'));
  // ...and the first root gets them back, in the re-used tab as in a new one.
  fm->ExploreRep(false, r);
  EXPECT_TRUE(Pris(*g, 'K'));
  ASSERT_EQ(g->GereSignets(4, nullptr, 'K', false), 1);
  EXPECT_EQ(g->Ligne(g->CurrentDataRow())->cChemin, un);
  fm->ExploreRep(false, autre);
  fm->ExploreRep(true, r);
  ASSERT_NE(fm->GrilleCourante(), g);
  EXPECT_TRUE(Pris(*fm->GrilleCourante(), 'K'));
  // Loading wrote nothing.
  ASSERT_TRUE(SectionSurDisque(r, &lignes));
  EXPECT_EQ(lignes, QStringList{QStringLiteral("K=") + un});
}

TEST_F(ExploreTest, WithBookmarkSavingOffNothingIsLoadedWrittenOrCleared)
{
  const QString r = donnees.CreeDossier(QStringLiteral("Racine"));
  const QString un = donnees.CreeDossier(QStringLiteral("Racine/Un"));
  const QString autre = donnees.CreeDossier(QStringLiteral("Autre"));
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveSignets=0\r\n[%1]\r\nK=%2\r\n").arg(r, un));
  const QByteArray avant = LitFichier(Ini());
  auto fm = Demarre({r});
  TFolderImageGrid* g = fm->GrilleCourante();
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(Pris(*g, 'K'));
  ASSERT_TRUE(VaSurRep(*g, un));
  ASSERT_EQ(Pose(*g, 'C'), 1);
  EXPECT_EQ(LitFichier(Ini()), avant);
  // A re-used tab keeps the bookmarks it has.
  fm->ExploreRep(false, autre);
  EXPECT_TRUE(Pris(*g, 'C'));
  EXPECT_FALSE(Pris(*g, 'K'));
  EXPECT_EQ(LitFichier(Ini()), avant);
}

TEST_F(ExploreTest, FoldersDifferingOnlyInCaseNeverShareBookmarks)
{
  const QString grand = donnees.CreeDossier(QStringLiteral("Photos"));
  const QString grandX = donnees.CreeDossier(QStringLiteral("Photos/x"));
  const QString petit = donnees.CreeDossier(QStringLiteral("photos"));
  const QString petitX = donnees.CreeDossier(QStringLiteral("photos/x"));
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveSignets=1\r\n[%1]\r\nK=%2\r\n").arg(grand, grandX));
  auto fm = Demarre({petit});
  TFolderImageGrid* gPetit = fm->GrilleCourante();
  ASSERT_NE(gPetit, nullptr);
  EXPECT_FALSE(Pris(*gPetit, 'K'));  // the other folder's section is not this one's
  // While the other spelling's section stands first, this folder's
  // bookmarks are not saved rather than saved over the other's.
  ASSERT_TRUE(VaSurRep(*gPetit, petitX));
  ASSERT_EQ(Pose(*gPetit, 'L'), 1);
  QStringList lignes;
  ASSERT_TRUE(SectionSurDisque(grand, &lignes));
  EXPECT_EQ(lignes, QStringList{QStringLiteral("K=") + grandX});
  EXPECT_FALSE(SectionSurDisque(petit));
  Efface(*gPetit, 'L');
  ASSERT_TRUE(SectionSurDisque(grand, &lignes));
  EXPECT_EQ(lignes, QStringList{QStringLiteral("K=") + grandX});

  fm->ExploreRep(true, grand);
  TFolderImageGrid* gGrand = fm->GrilleCourante();
  EXPECT_TRUE(Pris(*gGrand, 'K'));
  EXPECT_FALSE(Pris(*gGrand, 'L'));
  // Once its own section is gone, the other folder's can be written.
  Efface(*gGrand, 'K');
  EXPECT_FALSE(SectionSurDisque(grand));
  ASSERT_TRUE(VaSurRep(*gPetit, petitX));
  ASSERT_EQ(Pose(*gPetit, 'L'), 1);
  ASSERT_TRUE(SectionSurDisque(petit, &lignes));
  EXPECT_EQ(lignes, QStringList{QStringLiteral("L=") + petitX});
}

TEST_F(ExploreTest, AFailedExplorationNeverTouchesThePreviousRootsBookmarks)
{
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveSignets=1\r\n"));
  const QString r = donnees.CreeDossier(QStringLiteral("Racine"));
  const QString un = donnees.CreeDossier(QStringLiteral("Racine/Un"));
  auto fm = Demarre({r});
  TFolderImageGrid* g = fm->GrilleCourante();
  ASSERT_TRUE(VaSurRep(*g, un));
  ASSERT_EQ(Pose(*g, 'K'), 1);
  const QByteArray avant = LitFichier(Ini());

  fm->ExploreRep(false, donnees.Chemin() + QStringLiteral("absent/"));
  ASSERT_EQ(g->NbLignes(), 0);
  EXPECT_FALSE(fm->ui()->btSigAjt->isEnabled());
  EXPECT_EQ(Pose(*g, 'M'), 0);
  EXPECT_EQ(g->GereSignets(4, nullptr, 'K', false), 0);
  Efface(*g, 'K');
  Efface(*g, 'M');
  EXPECT_EQ(LitFichier(Ini()), avant);

  fm->ExploreRep(false, r);
  EXPECT_TRUE(Pris(*g, 'K'));
}

TEST_F(ExploreTest, PathsTheFileCannotHoldAreLeftOutSilently)
{
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveSignets=1\r\nlSauveOnglets=1\r\n"));
  const QString r = donnees.CreeDossier(QStringLiteral("Racine"));
  const QString saut = donnees.CreeDossier(QStringLiteral("Racine/deux\nlignes"));
  const QString retour = donnees.CreeDossier(QStringLiteral("re\rtour"));
  donnees.CreeDossier(QStringLiteral("re\rtour/sous"));
  auto fm = Demarre({r});
  TFolderImageGrid* g = fm->GrilleCourante();
  // A bookmark whose folder cannot stand in a line is not written; the
  // others are.
  ASSERT_TRUE(VaSurRep(*g, saut));
  ASSERT_EQ(Pose(*g, 'S'), 1);
  EXPECT_FALSE(SectionSurDisque(r));
  ASSERT_TRUE(VaSurRep(*g, r));
  ASSERT_EQ(Pose(*g, 'R'), 1);
  QStringList lignes;
  ASSERT_TRUE(SectionSurDisque(r, &lignes));
  EXPECT_EQ(lignes, QStringList{QStringLiteral("R=") + r});
  // A root that cannot name a section keeps its bookmarks in the grid only.
  const QByteArray avant = LitFichier(Ini());
  fm->ExploreRep(true, retour);
  TFolderImageGrid* gRetour = fm->GrilleCourante();
  ASSERT_TRUE(VaSurRep(*gRetour, retour + QStringLiteral("sous/")));
  ASSERT_EQ(Pose(*gRetour, 'T'), 1);
  EXPECT_TRUE(Pris(*gRetour, 'T'));
  EXPECT_EQ(LitFichier(Ini()), avant);

  // At exit the file keeps well-formed lines only, and reads back.
  Arrete(fm);
  const QStringList toutes = QString::fromUtf8(LitFichier(Ini())).split(QStringLiteral("\r\n"));
  for (const QString& l : toutes)
    EXPECT_FALSE(l.contains(QLatin1Char('\r')) || l.contains(QLatin1Char('\n'))) << l.toStdString();
  auto fm2 = Demarre();
  EXPECT_EQ(Onglets(*fm2), QStringList{r});
  EXPECT_TRUE(Pris(*fm2->GrilleCourante(), 'R'));
}
