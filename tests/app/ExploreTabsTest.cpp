// Exploring folders into tabs: a new tab with its own grid, the current tab
// given another folder, a folder already open, what the window shows after
// each, and what reaches the window from a grid's events.
#include "ExploreFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

#include <sys/stat.h>

#include "components/BigIniFiles.h"
#include "ui_MainLV_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

// Which of the buttons that follow the current tab and cell are enabled.
struct TBoutons {
  bool lOuvre, lFerme, lExploreCourant, lSignets, lSupprime, lPanneau;
  bool operator==(const TBoutons&) const = default;
};

TBoutons Boutons(const TfmMainLV& fm)
{
  const Ui::TfmMainLV& u = *fm.ui();
  const bool lSig = u.btSigAller->isEnabled();
  EXPECT_EQ(u.btSigAjt->isEnabled(), lSig);
  EXPECT_EQ(u.btSigSup->isEnabled(), lSig);
  EXPECT_EQ(u.btMenuSupprimeDossier->isEnabled(), u.btSupprimeDossier->isEnabled());
  return {u.btOuvreNoeudRecurs->isEnabled(), u.btFermeNoeudRecurs->isEnabled(), u.btExploreNoeudCourant->isEnabled(),
          lSig, u.btSupprimeDossier->isEnabled(), u.pnMetaDonnees->isVisible()};
}

void PrintTo(const TBoutons& b, std::ostream* os)
{
  *os << "{ouvre " << b.lOuvre << ", ferme " << b.lFerme << ", explore " << b.lExploreCourant << ", signets "
      << b.lSignets << ", supprime " << b.lSupprime << ", panneau " << b.lPanneau << "}";
}

QString Titre(const QString& cRep) { return QStringLiteral("Lorvane v 1.13 - ") + cRep; }

} // namespace

TEST_F(ExploreTest, ANewTabGetsItsOwnGridWithTheSettingsAndTheWindowFollowsIt)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  donnees.CreeDossier(QStringLiteral("A/sous"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  auto fm = Demarre({a});
  ASSERT_EQ(Onglets(*fm), QStringList{a});
  TFolderImageGrid* ga = fm->GrilleCourante();
  ASSERT_NE(ga, nullptr);
  EXPECT_EQ(ga, fm->GrilleOnglet(0));
  EXPECT_EQ(ga->GetRepRacine(), a);
  EXPECT_EQ(ga->NbLignes(), 2);  // read at once: the root and its sub-folder
  EXPECT_TRUE(ga->_OnColRowChanged && ga->_OnLitRep && ga->_OnImgDblClick && ga->_OnAjtSupSignet && ga->OnMouseDown);
  EXPECT_EQ(fm->ui()->pcGrilles->tabText(0), QStringLiteral("A"));
  // On the root's name: open and close, but not explore (it is the tab's).
  EXPECT_EQ(Boutons(*fm), (TBoutons{true, true, false, true, true, true}));
  EXPECT_TRUE(ga->hasFocus());
  // The grid's moves reach the window.
  ASSERT_TRUE(VaSurRep(*ga, a + QStringLiteral("sous/")));
  EXPECT_EQ(Boutons(*fm), (TBoutons{true, true, true, true, true, true}));

  TEnrParamGrille& p = fm->eParamGrille;
  p.nDimVig = 60;
  p.nNbMaxImgPrLig = 3;
  p.lLitImgRAW = false;
  p.lAdaptLargCol = true;
  p.lRechCarPCarCyclique = false;
  p.nCoulNomTypeJPEG = 0x010101;
  p.nCoulSignets = 0x123456;
  p.nStyleStyloTraits = 4;
  fm->lSauveVig = false;
  fm->ExploreRep(true, b);
  ASSERT_EQ(Onglets(*fm), (QStringList{a, b}));
  TFolderImageGrid* gb = fm->GrilleCourante();
  ASSERT_NE(gb, nullptr);
  EXPECT_NE(gb, ga);
  EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), 1);
  EXPECT_EQ(fm->ui()->cbDossiers->currentIndex(), 1);
  EXPECT_EQ(fm->windowTitle(), Titre(b));
  EXPECT_EQ(gb->GetDimVig(), 60);
  EXPECT_EQ(gb->GetNbMaxImgPrLig(), 3);
  EXPECT_FALSE(gb->_LitImgRAW);
  EXPECT_TRUE(gb->GetAdaptLargCol());
  EXPECT_FALSE(gb->_RechCarPCarCyclique);
  EXPECT_EQ(gb->_CoulNomTypeJPEG, TColor(0x010101));
  EXPECT_EQ(gb->_CoulSignets, TColor(0x123456));
  EXPECT_EQ(gb->_StyleStyloTraits, psDashDotDot);
  EXPECT_FALSE(gb->GetSauveVig());
  // The window's state is the new tab's, not the one left.
  EXPECT_EQ(Boutons(*fm), (TBoutons{true, true, false, true, true, true}));
  // The first tab's grid keeps what it had.
  EXPECT_EQ(ga->GetDimVig(), 100);
  EXPECT_EQ(ga->_CoulSignets, TColor(clRed));
}

TEST_F(ExploreTest, TheCurrentTabGivenAnotherFolderTakesOnlyTheSettingsReadAtExploring)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString c = donnees.CreeDossier(QStringLiteral("C"));
  donnees.CreeDossier(QStringLiteral("C/c1"));
  auto fm = Demarre({a});
  TFolderImageGrid* g = fm->GrilleCourante();
  ASSERT_NE(g, nullptr);
  int nLitRep = 0;
  const TNotifyEvent litRep = g->_OnLitRep;
  g->_OnLitRep = [&](TFolderImageGrid* s) {
    ++nLitRep;
    litRep(s);
  };

  TEnrParamGrille& p = fm->eParamGrille;
  p.nDimVig = 80;
  p.nNbMaxImgPrLig = 4;
  p.lLitImgRAW = false;
  p.nCoulSignets = 0x654321;
  p.lAdaptLargCol = true;
  fm->lSauveVig = false;
  fm->ui()->cbExplDsNouvOngl->setChecked(false);
  fm->ExploreRep(false, c);
  EXPECT_EQ(Onglets(*fm), QStringList{c});
  EXPECT_EQ(fm->ui()->pcGrilles->count(), 1);
  EXPECT_EQ(fm->GrilleCourante(), g);
  EXPECT_EQ(g->GetRepRacine(), c);
  EXPECT_EQ(fm->ui()->pcGrilles->tabText(0), QStringLiteral("C"));
  EXPECT_EQ(fm->windowTitle(), Titre(c));
  // Its events are connected: the reading of the new root reached the window.
  EXPECT_EQ(nLitRep, 1);
  EXPECT_EQ(g->GetDimVig(), 80);
  EXPECT_EQ(g->GetNbMaxImgPrLig(), 4);
  EXPECT_FALSE(g->_LitImgRAW);
  EXPECT_FALSE(g->GetSauveVig());
  // The other settings reach open grids through the options dialog only.
  EXPECT_EQ(g->_CoulSignets, TColor(clRed));
  EXPECT_FALSE(g->GetAdaptLargCol());
  // The cache follows the setting both ways.
  fm->lSauveVig = true;
  fm->ExploreRep(false, a);
  EXPECT_TRUE(g->GetSauveVig());
  EXPECT_EQ(g->GetRepCacheVig(), fm->cRepCacheVig);
}

TEST_F(ExploreTest, TheCurrentTabGivenAMissingFolderShowsNothingOfThePreviousOne)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  donnees.CreeDossier(QStringLiteral("A/sous"));
  const QString absent = donnees.Chemin() + QStringLiteral("absent/");
  auto fm = Demarre({a});
  TFolderImageGrid* g = fm->GrilleCourante();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(VaSurRep(*g, a + QStringLiteral("sous/")));
  ASSERT_EQ(Boutons(*fm), (TBoutons{true, true, true, true, true, true}));

  fm->ExploreRep(false, absent);
  // It gets its caption and combo item all the same, without a message.
  EXPECT_EQ(Onglets(*fm), QStringList{absent});
  EXPECT_EQ(fm->ui()->pcGrilles->tabText(0), QStringLiteral("absent"));
  EXPECT_EQ(fm->windowTitle(), Titre(absent));
  EXPECT_EQ(Historique(*fm).first(), absent);
  EXPECT_TRUE(boitesErr.erreurs.isEmpty());
  EXPECT_EQ(g->NbLignes(), 0);
  EXPECT_EQ(Boutons(*fm), (TBoutons{false, false, false, false, true, true}));
  // No folder to carry a bookmark or to reach.
  EXPECT_EQ(g->GereSignets(2, nullptr, 'A', true), 0);
  EXPECT_EQ(g->GereSignets(4, nullptr, 'A', false), 0);

  fm->ExploreRep(false, a);
  EXPECT_EQ(g->NbLignes(), 2);
  EXPECT_EQ(Boutons(*fm), (TBoutons{true, true, false, true, true, true}));
}

TEST_F(ExploreTest, AFolderAlreadyOpenOnlyActivatesItsTabAndCaseTellsFoldersApart)
{
  const QString grand = donnees.CreeDossier(QStringLiteral("Photos"));
  const QString petit = donnees.CreeDossier(QStringLiteral("photos"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  auto fm = Demarre({grand});
  fm->ExploreRep(true, b);
  TFolderImageGrid* gGrand = fm->GrilleOnglet(0);
  struct Cas {
    bool lNouvOnglet;
    QString cRep;
    QStringList onglets;
    int actif;
  } cas[] = {
    {true, grand, {grand, b}, 0},
    {false, b, {grand, b}, 1},
    {true, grand.chopped(1), {grand, b}, 0},  // without its trailing '/'
    {true, petit, {grand, b, petit}, 2},      // another folder
    {false, grand, {grand, b, petit}, 0},
  };
  for (const Cas& k : cas) {
    fm->ExploreRep(k.lNouvOnglet, k.cRep);
    EXPECT_EQ(Onglets(*fm), k.onglets) << k.cRep.toStdString();
    EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), k.actif);
    EXPECT_EQ(fm->ui()->cbDossiers->currentIndex(), k.actif);
    EXPECT_EQ(fm->windowTitle(), Titre(k.onglets[k.actif]));
    EXPECT_EQ(Historique(*fm).first(), k.onglets[k.actif]);
    EXPECT_EQ(Historique(*fm).count(k.onglets[k.actif]), 1);
  }
  // Activating left the grid and its folder alone.
  EXPECT_EQ(fm->GrilleOnglet(0), gGrand);
  EXPECT_EQ(gGrand->GetRepRacine(), grand);
  EXPECT_EQ(fm->GrilleOnglet(2)->GetRepRacine(), petit);
}

TEST_F(ExploreTest, TabCaptionsAreTheFoldersOwnNamesShownAsTheyAre)
{
  const QString et = donnees.CreeDossier(QStringLiteral("Lui & moi"));
  const QString crochets = donnees.CreeDossier(QStringLiteral("vu [*]"));
  auto fm = Demarre({et});
  fm->ExploreRep(true, QStringLiteral("/"));
  fm->ExploreRep(true, crochets);
  EXPECT_EQ(fm->ui()->pcGrilles->tabText(0), QStringLiteral("Lui && moi"));
  EXPECT_EQ(fm->ui()->pcGrilles->tabText(1), QStringLiteral("/"));
  EXPECT_EQ(fm->ui()->pcGrilles->tabText(2), QStringLiteral("vu [*]"));
  EXPECT_EQ(Onglets(*fm), (QStringList{et, QStringLiteral("/"), crochets}));
  // Qt would read "[*]" in a title as its "modified" mark; doubled it shows.
  EXPECT_EQ(fm->windowTitle(), Titre(donnees.Chemin() + QStringLiteral("vu [*][*]/")));
  EXPECT_EQ(fm->GrilleOnglet(1)->GetRepRacine(), QStringLiteral("/"));

  // An empty path (the tree without a selection) makes no tab.
  fm->ExploreRep(true, QString());
  fm->ExploreRep(false, QString());
  EXPECT_EQ(fm->ui()->pcGrilles->count(), 3);
  EXPECT_EQ(Historique(*fm).first(), crochets);
}

// However the current tab changes (Ctrl+Tab in its grid, the wheel over the
// tabs, the tab bar's own keys), the window follows it: caption, open-folders
// combo, buttons; exploring into the current tab then gives the new folder
// to that tab and its entry, and the list saved at exit keeps every tab.
TEST_F(ExploreTest, EveryChangeOfTheCurrentTabIsFollowed)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString b = donnees.CreeDossier(QStringLiteral("B"));
  const QString c = donnees.CreeDossier(QStringLiteral("C"));
  donnees.CreeDossier(QStringLiteral("B/sous"));
  enum class TMoyen { CtrlTab, Molette, ClavierOnglets };
  for (const TMoyen moyen : {TMoyen::CtrlTab, TMoyen::Molette, TMoyen::ClavierOnglets}) {
    SCOPED_TRACE(int(moyen));
    EcritIni(QStringLiteral("[GENERAL]\r\nlSauveOnglets=1\r\n"));
    auto fm = Demarre({b});
    fm->ExploreRep(true, a);
    ASSERT_EQ(Onglets(*fm), (QStringList{b, a}));
    TFolderImageGrid* gb = fm->GrilleOnglet(0);
    ASSERT_TRUE(VaSurRep(*gb, b + QStringLiteral("sous/")));
    QTabWidget* pc = fm->ui()->pcGrilles;
    ASSERT_EQ(pc->currentIndex(), 1);
    switch (moyen) {
    case TMoyen::CtrlTab: {
      QKeyEvent ev(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
      QApplication::sendEvent(fm->GrilleCourante(), &ev);
      break;
    }
    case TMoyen::Molette: {
      QTabBar* barre = pc->tabBar();
      const QPointF p = barre->tabRect(1).center();
      QWheelEvent ev(p, barre->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
      QApplication::sendEvent(barre, &ev);
      break;
    }
    case TMoyen::ClavierOnglets: {
      QKeyEvent ev(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
      QApplication::sendEvent(pc->tabBar(), &ev);
      break;
    }
    }
    ASSERT_EQ(pc->currentIndex(), 0);
    EXPECT_EQ(fm->ui()->cbDossiers->currentIndex(), 0);
    EXPECT_EQ(fm->windowTitle(), Titre(b));
    // The buttons are those of B's current cell, not of A's root.
    EXPECT_EQ(Boutons(*fm), (TBoutons{true, true, true, true, true, true}));

    fm->ExploreRep(false, c);
    EXPECT_EQ(Onglets(*fm), (QStringList{c, a}));
    EXPECT_EQ(pc->tabText(0), QStringLiteral("C"));
    EXPECT_EQ(fm->GrilleOnglet(0)->GetRepRacine(), c);
    EXPECT_EQ(fm->GrilleOnglet(1)->GetRepRacine(), a);
    EXPECT_EQ(fm->windowTitle(), Titre(c));
    Arrete(fm);
    TBigIniFile ini(Ini());
    QStringList onglets;
    ini.ReadSection(QStringLiteral("ONGLETS SAUVEGARDES"), onglets);
    EXPECT_EQ(onglets, (QStringList{c, a}));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("GENERAL"), QStringLiteral("nOnglParDef"), -1), 0);
  }
}

// Something other than a folder (a pipe, a file) is never explored: no tab,
// no history entry. A folder that does not exist still gets its tab.
TEST_F(ExploreTest, APathThatIsNoFolderGetsNoTab)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  const QString tube = donnees.Chemin() + QStringLiteral("tube");
  ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
  const QString fichier = donnees.Ecrit(QStringLiteral("fichier.jpg"), "x");
  auto fm = Demarre({a});
  for (const QString& c : {tube + QLatin1Char('/'), tube, fichier}) {
    fm->ExploreRep(true, c);
    fm->ExploreRep(false, c);
    EXPECT_EQ(Onglets(*fm), QStringList{a}) << c.toStdString();
    EXPECT_EQ(Historique(*fm).first(), a);
  }
  const QString absent = donnees.Chemin() + QStringLiteral("absent/");
  fm->ExploreRep(true, absent);
  EXPECT_EQ(Onglets(*fm), (QStringList{a, absent}));
}
