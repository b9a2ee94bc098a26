// The folder history (order, choosing an entry, clearing it, its hint) and
// the folder tree's commands: double-click and exploring the current folder.
#include "ExploreFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QToolButton>

#include "components/FolderTreeView.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

const QString kTitreHisto = QStringLiteral("<SG>Historique</SG/> des dossiers parcourus");

QString HintAvec(const QString& cRep) { return kTitreHisto + QStringLiteral("\r\n<LS></LS/>\r\n") + cRep; }

// The user picks entry i of the history.
void Choisit(TfmMainLV& fm, int i)
{
  QComboBox* c = fm.ui()->cbHistoReps;
  c->setCurrentIndex(i);
  emit c->activated(i);
}

void DoubleCliqueArbre(TfmMainLV& fm, const QString& cRep)
{
  TFolderTreeView* tv = fm.ui()->tvReps;
  tv->SetRepCourant(cRep);
  ASSERT_EQ(tv->GetRepCourant(), cRep);
  emit tv->itemDoubleClicked(tv->currentItem(), 0);
}

} // namespace

TEST_F(ExploreTest, EveryExploredFolderGoesToTheTopOfTheHistoryOnce)
{
  const QString a = donnees.CreeDossier(QStringLiteral("a"));
  const QString grandA = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("b"));
  const QString h = donnees.CreeDossier(QStringLiteral("h"));
  EcritIni(QStringLiteral("[HISTORIQUE REPERTOIRES]\r\n%1=\r\n%2=\r\n/ailleurs/=\r\n").arg(h, a));
  auto fm = Demarre({a});
  // The saved history, the explored folder taken from its place to the top.
  EXPECT_EQ(Historique(*fm), (QStringList{a, h, QStringLiteral("/ailleurs/")}));
  struct Cas {
    bool lNouvOnglet;
    QString cRep;
    QStringList histo;
  } cas[] = {
    {true, b, {b, a, h, QStringLiteral("/ailleurs/")}},
    {true, a, {a, b, h, QStringLiteral("/ailleurs/")}},          // already open: activated
    {true, grandA, {grandA, a, b, h, QStringLiteral("/ailleurs/")}},  // another folder
    {false, h, {h, grandA, a, b, QStringLiteral("/ailleurs/")}},  // the current tab re-used
    {false, donnees.Chemin() + QStringLiteral("absent/"),
     {donnees.Chemin() + QStringLiteral("absent/"), h, grandA, a, b, QStringLiteral("/ailleurs/")}},
  };
  for (const Cas& k : cas) {
    fm->ExploreRep(k.lNouvOnglet, k.cRep);
    EXPECT_EQ(Historique(*fm), k.histo) << k.cRep.toStdString();
    EXPECT_EQ(fm->ui()->cbHistoReps->currentIndex(), 0);
    EXPECT_EQ(fm->ui()->cbHistoReps->toolTip(), HintAvec(k.cRep));
  }
}

TEST_F(ExploreTest, ChoosingAHistoryEntrySelectsItsFolderInTheTreeWithoutExploring)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  const QString v = donnees.CreeDossier(QStringLiteral("V"));
  auto fm = Demarre({a});
  fm->ExploreRep(true, v);
  fm->ExploreRep(true, b);
  ASSERT_EQ(Historique(*fm), (QStringList{b, v, a}));
  ASSERT_EQ(fm->RepCourantArbre(), a);
  QDir(v).removeRecursively();

  // A vanished folder: the entry stays, the selection goes, the tree stays.
  Choisit(*fm, 1);
  EXPECT_EQ(fm->ui()->cbHistoReps->currentIndex(), -1);
  EXPECT_EQ(fm->ui()->cbHistoReps->toolTip(), kTitreHisto);
  EXPECT_EQ(Historique(*fm), (QStringList{b, v, a}));
  EXPECT_EQ(fm->RepCourantArbre(), a);

  // An existing folder: selected in the tree, nothing explored.
  Choisit(*fm, 0);
  EXPECT_EQ(fm->RepCourantArbre(), b);
  EXPECT_EQ(fm->ui()->cbHistoReps->toolTip(), HintAvec(b));
  EXPECT_EQ(Onglets(*fm), (QStringList{a, v, b}));
  EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), 2);
  Choisit(*fm, 2);
  EXPECT_EQ(fm->RepCourantArbre(), a);
  EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), 2);
  EXPECT_TRUE(boitesErr.erreurs.isEmpty());
  // The explore button then explores it and moves it back to the top.
  fm->ui()->btExplorer->click();
  EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), 0);
  EXPECT_EQ(Historique(*fm), (QStringList{a, b, v}));
}

TEST_F(ExploreTest, ClearingTheHistoryAsksFirst)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  auto fm = Demarre({a});
  fm->ExploreRep(true, b);
  boitesErr.lReponse = false;
  fm->ui()->btSupprHisto->click();
  EXPECT_EQ(boitesErr.questions, QStringList{QStringLiteral("Supprimer l'historique des dossiers parcourus ?")});
  EXPECT_EQ(Historique(*fm), (QStringList{b, a}));
  EXPECT_EQ(fm->ui()->cbHistoReps->toolTip(), HintAvec(b));

  boitesErr.lReponse = true;
  fm->ui()->btSupprHisto->click();
  EXPECT_TRUE(Historique(*fm).isEmpty());
  EXPECT_EQ(fm->ui()->cbHistoReps->toolTip(), kTitreHisto);
  EXPECT_EQ(Onglets(*fm), (QStringList{a, b}));
  // It stays empty until the next exploring, and is saved so.
  Arrete(fm);
  auto fm2 = Demarre({b});
  EXPECT_EQ(Historique(*fm2), QStringList{b});
}

TEST_F(ExploreTest, ADoubleClickInTheTreeExploresOnlyWithItsOption)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  const QString c = donnees.CreeDossier(QStringLiteral("C"));
  auto fm = Demarre({a});
  struct Cas {
    bool lOption;
    bool lNouvOnglet;
    QString cRep;
    QStringList onglets;
    int actif;
  } cas[] = {
    {false, true, b, {a}, 0},
    {true, true, b, {a, b}, 1},
    {true, false, c, {a, c}, 1},  // the current tab re-used
    {true, true, a, {a, c}, 0},   // already open: activated
  };
  for (const Cas& k : cas) {
    fm->lDblClickTVRepsExplore = k.lOption;
    fm->ui()->cbExplDsNouvOngl->setChecked(k.lNouvOnglet);
    DoubleCliqueArbre(*fm, k.cRep);
    EXPECT_EQ(Onglets(*fm), k.onglets) << k.cRep.toStdString() << " " << k.lOption;
    EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), k.actif);
    // The tree keeps the folder double-clicked either way.
    EXPECT_EQ(fm->RepCourantArbre(), k.cRep);
  }
}

TEST_F(ExploreTest, ExploringTheCurrentFolderSelectsItInTheTreeOrShowsWhyNot)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString s = donnees.CreeDossier(QStringLiteral("A/s"));
  const QString t = donnees.CreeDossier(QStringLiteral("A/t"));
  auto fm = Demarre({a});
  TFolderImageGrid* g = fm->GrilleCourante();
  ASSERT_TRUE(VaSurRep(*g, s));
  ASSERT_TRUE(fm->ui()->btExploreNoeudCourant->isEnabled());
  fm->ui()->cbExplDsNouvOngl->setChecked(true);
  fm->ui()->btExploreNoeudCourant->click();
  EXPECT_EQ(Onglets(*fm), (QStringList{a, s}));
  EXPECT_EQ(fm->RepCourantArbre(), s);
  EXPECT_TRUE(boitesErr.erreurs.isEmpty());

  // The folder went away after it was read: the tree's message, nothing
  // explored, and nothing thrown through the event loop.
  fm->ui()->cbDossiers->setCurrentIndex(0);
  emit fm->ui()->cbDossiers->activated(0);
  ASSERT_EQ(fm->GrilleCourante(), g);
  ASSERT_TRUE(VaSurRep(*g, t));
  QDir(t).removeRecursively();
  fm->ui()->btExploreNoeudCourant->click();
  EXPECT_EQ(boitesErr.erreurs, QStringList{QStringLiteral("Chemin non trouvé.")});
  EXPECT_EQ(Onglets(*fm), (QStringList{a, s}));
  EXPECT_EQ(Historique(*fm).first(), s);
  EXPECT_EQ(fm->RepCourantArbre(), s);
}
