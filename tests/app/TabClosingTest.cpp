// Closing tabs: the current one, all, all but the current one, with and
// without the question; the open-folders list, the active tab, the caption
// and the buttons after each; the closing menu and where it opens; the
// recursive open and close buttons; what an accepted options dialog gives
// the open grids; the command buttons' glyphs and hints.
#include "ExploreFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <functional>

#include "app/FolderCombos.h"
#include "components/BigIniFiles.h"
#include "platform/widgets/PageControl.h"
#include "ui_MainLV_fm.h"
#include "ui_Options_fm.h"
#include "windows/Options_fm.h"

using namespace lv;
using namespace lv::test;

namespace {

QString Titre(const QString& cRep) { return QStringLiteral("Lorvane v 1.13 - ") + cRep; }

enum class TCommande { Courant, Tous, TousSaufCourant };

// Each closing command as the user gives it.
void Ferme(Ui::TfmMainLV& u, TCommande commande)
{
  switch (commande) {
  case TCommande::Courant:
    u.btSupprimeDossier->click();
    break;
  case TCommande::Tous:
    u.miSDTousOnglets->trigger();
    break;
  case TCommande::TousSaufCourant:
    u.miSDTousSaufCour->trigger();
    break;
  }
  QApplication::processEvents();
}

class FermetureOngletsTest : public ExploreTest {
protected:
  // A, B and C open, B current with its sub-folder's cell current.
  std::unique_ptr<TfmMainLV> TroisOnglets()
  {
    a = donnees.CreeDossier(QStringLiteral("A"));
    b = donnees.CreeDossier(QStringLiteral("B"));
    c = donnees.CreeDossier(QStringLiteral("C"));
    donnees.CreeDossier(QStringLiteral("B/sous"));
    auto fm = Demarre({a});
    fm->ExploreRep(true, b);
    fm->ExploreRep(true, c);
    fm->ui()->cbDossiers->setCurrentIndex(1);
    fm->ui()->cbDossiers->activated(1);
    EXPECT_EQ(fm->ui()->pcGrilles->currentIndex(), 1);
    EXPECT_TRUE(VaSurRep(*fm->GrilleCourante(), b + QStringLiteral("sous/")));
    return fm;
  }

  QMenu* MenuSuppression(TfmMainLV& fm) { return fm.findChild<QMenu*>(QStringLiteral("pmMenuSupprimeDossier")); }

  QString a, b, c;
};

} // namespace

TEST_F(FermetureOngletsTest, EachClosingWithAndWithoutTheQuestion)
{
  enum class TQuestion { Aucune, Oui, Non };
  struct Cas {
    TCommande commande;
    TQuestion question;
    QString cQuestion;
  } cas[] = {
      {TCommande::Courant, TQuestion::Aucune, QString()},
      {TCommande::Courant, TQuestion::Oui, QStringLiteral("Supprimer l'onglet courant ?")},
      {TCommande::Courant, TQuestion::Non, QStringLiteral("Supprimer l'onglet courant ?")},
      {TCommande::Tous, TQuestion::Aucune, QString()},
      {TCommande::Tous, TQuestion::Oui, QStringLiteral("Supprimer tous les onglets ?")},
      {TCommande::Tous, TQuestion::Non, QStringLiteral("Supprimer tous les onglets ?")},
      {TCommande::TousSaufCourant, TQuestion::Aucune, QString()},
      {TCommande::TousSaufCourant, TQuestion::Oui, QStringLiteral("Supprimer tous les onglets sauf l'onglet courant ?")},
      {TCommande::TousSaufCourant, TQuestion::Non, QStringLiteral("Supprimer tous les onglets sauf l'onglet courant ?")},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(int(k.commande) * 10 + int(k.question));
    auto fm = TroisOnglets();
    Ui::TfmMainLV& u = *fm->ui();
    fm->lMsgConfSupprOnglet = k.question != TQuestion::Aucune;
    boitesErr.lReponse = k.question == TQuestion::Oui;
    boitesErr.questions.clear();
    const QPointer<TFolderImageGrid> ga = fm->GrilleOnglet(0);
    const QPointer<TFolderImageGrid> gb = fm->GrilleOnglet(1);
    const QPointer<TFolderImageGrid> gc = fm->GrilleOnglet(2);
    // Every change of the tab widget seen by the window, whatever made it:
    // the open-folders list must never be seen out of step.
    int nChangements = 0;
    QObject::connect(u.pcGrilles, &QTabWidget::currentChanged, fm.get(), [&] { ++nChangements; });
    QSignalSpy titres(fm.get(), &QWidget::windowTitleChanged);
    Ferme(u, k.commande);

    EXPECT_EQ(boitesErr.questions, k.cQuestion.isEmpty() ? QStringList() : QStringList{k.cQuestion});
    EXPECT_EQ(u.pcGrilles->count(), u.cbDossiers->count());
    if (k.question == TQuestion::Non) {
      EXPECT_EQ(Onglets(*fm), (QStringList{a, b, c}));
      EXPECT_EQ(u.pcGrilles->currentIndex(), 1);
      EXPECT_EQ(fm->windowTitle(), Titre(b));
      EXPECT_TRUE(ga && gb && gc);
      EXPECT_EQ(nChangements, 0);
      continue;
    }
    switch (k.commande) {
    case TCommande::Courant:
      // The first tab becomes the active one, not the neighbour.
      EXPECT_EQ(Onglets(*fm), (QStringList{a, c}));
      EXPECT_EQ(u.pcGrilles->currentIndex(), 0);
      EXPECT_EQ(u.cbDossiers->currentIndex(), 0);
      EXPECT_EQ(fm->GrilleCourante(), ga.data());
      EXPECT_EQ(fm->GrilleOnglet(1), gc.data());
      EXPECT_FALSE(gb);
      EXPECT_EQ(fm->windowTitle(), Titre(a));
      // A's root cell: open and close, no exploring of the tab's own root.
      EXPECT_TRUE(u.btOuvreNoeudRecurs->isEnabled());
      EXPECT_FALSE(u.btExploreNoeudCourant->isEnabled());
      EXPECT_TRUE(u.btSupprimeDossier->isEnabled());
      EXPECT_TRUE(u.btMenuSupprimeDossier->isEnabled());
      EXPECT_TRUE(u.btSigAller->isEnabled());
      EXPECT_EQ(titres.count(), 1);
      break;
    case TCommande::Tous:
      EXPECT_TRUE(Onglets(*fm).isEmpty());
      EXPECT_EQ(u.pcGrilles->currentIndex(), -1);
      EXPECT_EQ(u.cbDossiers->currentIndex(), -1);
      EXPECT_FALSE(ga || gb || gc);
      EXPECT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13"));
      EXPECT_FALSE(u.btOuvreNoeudRecurs->isEnabled());
      EXPECT_FALSE(u.btFermeNoeudRecurs->isEnabled());
      EXPECT_FALSE(u.btExploreNoeudCourant->isEnabled());
      EXPECT_FALSE(u.btSupprimeDossier->isEnabled());
      EXPECT_FALSE(u.btMenuSupprimeDossier->isEnabled());
      EXPECT_FALSE(u.btSigAller->isEnabled());
      EXPECT_FALSE(u.pnMetaDonnees->isVisible());
      EXPECT_EQ(titres.count(), 1);
      break;
    case TCommande::TousSaufCourant:
      EXPECT_EQ(Onglets(*fm), QStringList{b});
      EXPECT_EQ(u.pcGrilles->currentIndex(), 0);
      EXPECT_EQ(u.cbDossiers->currentIndex(), 0);
      EXPECT_EQ(fm->GrilleCourante(), gb.data());
      EXPECT_FALSE(ga || gc);
      // B's grid, its current cell and what the window shows of it stay.
      EXPECT_EQ(gb->Ligne(gb->CurrentDataRow())->cChemin, b + QStringLiteral("sous/"));
      EXPECT_EQ(fm->windowTitle(), Titre(b));
      EXPECT_TRUE(u.btExploreNoeudCourant->isEnabled());
      EXPECT_TRUE(u.btSupprimeDossier->isEnabled());
      EXPECT_EQ(titres.count(), 0);
      break;
    }
    // Whatever the tab widget chose on its way, the window went through
    // each closing once at the most and ended in step.
    EXPECT_EQ(u.cbDossiers->currentIndex(), u.pcGrilles->currentIndex());
    if (fm->GrilleCourante()) {
      EXPECT_EQ(fm->GrilleCourante()->GetRepRacine(), DossierItem(*u.cbDossiers, u.cbDossiers->currentIndex()));
    }
    // Exploring after the closing makes a tab that fits the list.
    fm->ExploreRep(true, c);
    EXPECT_EQ(Onglets(*fm).last(), c);
    EXPECT_EQ(fm->GrilleCourante()->GetRepRacine(), c);
    EXPECT_EQ(fm->windowTitle(), Titre(c));
  }
}

namespace {

// Boxes whose question lets something happen while it is open, as the
// question's own event loop does, then answers Oui.
class TBoitesPendantQuestion : public TBoitesErreurs {
public:
  std::function<void()> pendant;
  bool Question(QWidget* w, const QString& cTexte) override
  {
    if (pendant)
      pendant();
    return TBoitesErreurs::Question(w, cTexte);
  }
};

} // namespace

TEST_F(FermetureOngletsTest, AFolderHandedOverWhileTheQuestionIsOpenIsNotClosedInsteadOfTheAskedTabs)
{
  struct Cas {
    TCommande commande;
    int nReste; // the tabs left before the handed one: 0 none, 1 A and C, 2 B
  } cas[] = {{TCommande::Courant, 1}, {TCommande::Tous, 0}, {TCommande::TousSaufCourant, 2}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(int(k.commande));
    auto fm = TroisOnglets();
    Ui::TfmMainLV& u = *fm->ui();
    const QString d = donnees.CreeDossier(QStringLiteral("D"));
    TBoitesPendantQuestion boitesD;
    boitesD.lReponse = true;
    // A second start hands D over: its tab becomes the current one.
    boitesD.pendant = [&] {
      fm->WMExploreRep(d);
      ASSERT_EQ(u.pcGrilles->currentIndex(), 3);
    };
    DefinitBoitesMessage(&boitesD);
    fm->lMsgConfSupprOnglet = true;
    const QPointer<TFolderImageGrid> gb = fm->GrilleOnglet(1);
    Ferme(u, k.commande);
    DefinitBoitesMessage(&boitesErr);
    ASSERT_EQ(boitesD.questions.size(), 1);

    const QStringList avant[] = {{}, {a, c}, {b}};
    EXPECT_EQ(Onglets(*fm), avant[k.nReste] + QStringList{d});
    EXPECT_EQ(gb.isNull(), k.commande != TCommande::TousSaufCourant);
    // The handed folder's tab stays the current one, and the window shows it.
    EXPECT_EQ(u.pcGrilles->count(), u.cbDossiers->count());
    EXPECT_EQ(u.pcGrilles->currentIndex(), u.pcGrilles->count() - 1);
    EXPECT_EQ(u.cbDossiers->currentIndex(), u.pcGrilles->currentIndex());
    EXPECT_EQ(fm->GrilleCourante()->GetRepRacine(), d);
    EXPECT_EQ(fm->windowTitle(), Titre(d));
    EXPECT_TRUE(u.btSupprimeDossier->isEnabled());
    EXPECT_TRUE(u.btMenuSupprimeDossier->isEnabled());
  }
}

TEST_F(FermetureOngletsTest, TheSavedTabsAreTheOnesLeft)
{
  EcritIni(QStringLiteral("[GENERAL]\r\nlSauveOnglets=1\r\nlMsgConfSupprOnglet=0\r\n"));
  auto fm = TroisOnglets();
  fm->ui()->btSupprimeDossier->click();
  Arrete(fm);
  TBigIniFile ini(Ini());
  QStringList onglets;
  ini.ReadSection(QStringLiteral("ONGLETS SAUVEGARDES"), onglets);
  EXPECT_EQ(onglets, (QStringList{a, c}));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("GENERAL"), QStringLiteral("nOnglParDef"), -1), 0);
}

TEST_F(FermetureOngletsTest, TheClosingMenuItsEntriesAndWhereItOpens)
{
  const QString a = donnees.CreeDossier(QStringLiteral("A"));
  auto fm = Demarre({a});
  fm->lMsgConfSupprOnglet = false;
  Ui::TfmMainLV& u = *fm->ui();
  QMenu* menu = MenuSuppression(*fm);
  ASSERT_NE(menu, nullptr);
  QStringList textes;
  for (const QAction* act : menu->actions())
    textes.append(act->isSeparator() ? QStringLiteral("-") : act->text());
  EXPECT_EQ(textes, (QStringList{QStringLiteral("Supprimer :"), QStringLiteral("-"), QStringLiteral("l'&onglet courant"),
                                 QStringLiteral("&tous les onglets"),
                                 QStringLiteral("tous les onglets &sauf l'onglet courant")}));
  EXPECT_FALSE(u.miSDTitre->isEnabled());
  EXPECT_EQ(menu->defaultAction(), u.miSDOngletCour);
  EXPECT_EQ(u.miSDOngletCour->data().toInt(), 0);
  EXPECT_EQ(u.miSDTousOnglets->data().toInt(), 1);
  EXPECT_EQ(u.miSDTousSaufCour->data().toInt(), 2);

  // One tab: only the current one can be closed. From the arrow the menu
  // hangs left of the arrow's right edge, under the close button.
  u.btMenuSupprimeDossier->click();
  QApplication::processEvents();
  ASSERT_TRUE(menu->isVisible());
  EXPECT_TRUE(u.miSDOngletCour->isEnabled());
  EXPECT_FALSE(u.miSDTousOnglets->isEnabled());
  EXPECT_FALSE(u.miSDTousSaufCour->isEnabled());
  const QPoint coin = u.btMenuSupprimeDossier->mapToGlobal(
      QPoint(u.btMenuSupprimeDossier->width(), u.btSupprimeDossier->height()));
  EXPECT_NEAR(menu->geometry().right() + 1, coin.x(), 1);
  EXPECT_EQ(menu->geometry().top(), u.btSupprimeDossier->mapToGlobal(QPoint(0, u.btSupprimeDossier->height())).y());
  menu->hide();

  // Two tabs, a right click on the tabs: the menu's left edge at the click.
  fm->ExploreRep(true, donnees.CreeDossier(QStringLiteral("B")));
  QTabBar* barre = u.pcGrilles->tabBar();
  const QPoint p = barre->tabRect(0).center();
  QContextMenuEvent clic(QContextMenuEvent::Mouse, p, barre->mapToGlobal(p));
  QApplication::sendEvent(barre, &clic);
  QApplication::processEvents();
  ASSERT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->geometry().topLeft(), barre->mapToGlobal(p));
  EXPECT_TRUE(u.miSDTousOnglets->isEnabled());
  EXPECT_TRUE(u.miSDTousSaufCour->isEnabled());
  menu->hide();
  // The right click did not choose a tab.
  EXPECT_EQ(u.pcGrilles->currentIndex(), 1);

  // A right click in a grid is the grid's own.
  TFolderImageGrid* g = fm->GrilleCourante();
  QContextMenuEvent dansGrille(QContextMenuEvent::Mouse, QPoint(5, 5), g->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(g->viewport(), &dansGrille);
  QApplication::processEvents();
  EXPECT_FALSE(menu->isVisible());

  // The current-tab entry through the menu.
  u.miSDOngletCour->trigger();
  EXPECT_EQ(Onglets(*fm), QStringList{a});
  // Without a tab, the entry left enabled does nothing and asks nothing.
  fm->lMsgConfSupprOnglet = true;
  boitesErr.lReponse = true;
  u.miSDOngletCour->trigger();
  u.miSDOngletCour->trigger();
  EXPECT_TRUE(Onglets(*fm).isEmpty());
  EXPECT_EQ(boitesErr.questions.size(), 1);
  EXPECT_EQ(fm->windowTitle(), QStringLiteral("Lorvane v 1.13"));
}

TEST_F(FermetureOngletsTest, TheRecursiveButtonsOpenAndCloseTheCurrentFolderWithAllBelowIt)
{
  const QString r = donnees.CreeDossier(QStringLiteral("R"));
  donnees.CreeDossier(QStringLiteral("R/a"));
  donnees.CreeDossier(QStringLiteral("R/a/b"));
  donnees.CreeDossier(QStringLiteral("R/a/b/c"));
  auto fm = Demarre({r});
  Ui::TfmMainLV& u = *fm->ui();
  TFolderImageGrid* g = fm->GrilleCourante();
  ASSERT_EQ(g->NbLignes(), 2);
  ASSERT_TRUE(u.btOuvreNoeudRecurs->isEnabled());
  u.btOuvreNoeudRecurs->click();
  ASSERT_EQ(g->NbLignes(), 4);
  for (int l = 1; l <= 4; ++l) {
    EXPECT_TRUE(g->Ligne(l)->lLu) << l;
    EXPECT_TRUE(g->RowVisible(l)) << l;
  }
  EXPECT_EQ(g->CurrentDataRow(), 1);
  u.btFermeNoeudRecurs->click();
  EXPECT_TRUE(g->Ligne(1)->lFerme);
  for (int l = 2; l <= 4; ++l)
    EXPECT_FALSE(g->RowVisible(l)) << l;
}

namespace {

// The window whose options dialog is answered by the test: the multi-line
// box set as asked, then accepted or cancelled.
class TfmMainLVOptions : public TfmMainLV {
public:
  using TfmMainLV::TfmMainLV;
  bool lAccepte = false;
  bool lMultiLignes = false;
  int nAppels = 0;

protected:
  int MontreOptions(TfmOptions& fm) override
  {
    ++nAppels;
    fm.ui()->cbOngletsMultiLignes->setChecked(lMultiLignes);
    return lAccepte ? int(QDialog::Accepted) : int(QDialog::Rejected);
  }
};

} // namespace

TEST_F(FermetureOngletsTest, TheTabsTakeTheMultiLineSettingAfterEveryAcceptedOptionsDialog)
{
  a = donnees.CreeDossier(QStringLiteral("A"));
  b = donnees.CreeDossier(QStringLiteral("B"));
  auto fm = std::make_unique<TfmMainLVOptions>(QStringList{a});
  fm->show();
  for (int i = 0; i < 500 && fm->RepCourantArbre().isEmpty(); ++i)
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  QApplication::processEvents();
  fm->ExploreRep(true, b);
  Ui::TfmMainLV& u = *fm->ui();
  auto* pc = static_cast<TPageControl*>(u.pcGrilles);

  // Cancelled: nothing applied.
  fm->lMultiLignes = true;
  u.btOptions->click();
  EXPECT_EQ(fm->nAppels, 1);
  EXPECT_FALSE(pc->MultiLine());
  EXPECT_FALSE(fm->lOngletsMultiLignes);
  // Accepted: the tabs on several rows.
  fm->lAccepte = true;
  u.btOptions->click();
  EXPECT_TRUE(fm->lOngletsMultiLignes);
  EXPECT_TRUE(pc->MultiLine());
  // And off again after the next accepted dialog.
  fm->lMultiLignes = false;
  u.btOptions->click();
  EXPECT_FALSE(pc->MultiLine());
  EXPECT_EQ(pc->count(), 2);
}

TEST_F(FermetureOngletsTest, EveryCommandButtonShowsItsOwnGlyph)
{
  auto fm = Demarre({donnees.CreeDossier(QStringLiteral("A"))});
  Ui::TfmMainLV& u = *fm->ui();
  for (QToolButton* bt : {u.btExplorer, u.btOptions, u.btQuitter, u.btOuvreNoeudRecurs, u.btFermeNoeudRecurs,
                          u.btExploreNoeudCourant, u.btSigAller, u.btSigAjt, u.btSigSup, u.btSupprimeDossier}) {
    SCOPED_TRACE(bt->objectName().toStdString());
    const QImage img = bt->icon().pixmap(bt->iconSize()).toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), bt->iconSize());
    // Drawn, not blank.
    int nOpaques = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        nOpaques += qAlpha(img.pixel(x, y)) > 0;
    EXPECT_GT(nOpaques, img.width() * img.height() / 5);
  }
  EXPECT_EQ(u.btSigAller->toolTip(), QStringLiteral("Aller vers un signet"));
  EXPECT_EQ(u.btSigAjt->toolTip(), QStringLiteral("Ajouter un signet"));
  EXPECT_EQ(u.btSigSup->toolTip(), QStringLiteral("Supprimer un signet"));
  // The explore button's hint follows the new-tab box.
  EXPECT_EQ(u.btExploreNoeudCourant->toolTip(), QStringLiteral("Explorer le dossier courant"));
  u.cbExplDsNouvOngl->click();
  EXPECT_EQ(u.btExploreNoeudCourant->toolTip(), QStringLiteral("Explorer le dossier courant dans un nouvel onglet"));
  u.cbExplDsNouvOngl->click();
  EXPECT_EQ(u.btExploreNoeudCourant->toolTip(), QStringLiteral("Explorer le dossier courant"));
}
