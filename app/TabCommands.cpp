// The commands around the tabs of grids: closing one, all or all but the
// current tab, the recursive open and close of the current folder, and the
// options button with what an accepted dialog changes in the open grids.
#include "app/MainLV_fm.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QToolButton>

#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/PageControl.h"
#include "ui_MainLV_fm.h"

namespace lv {

namespace {

// The closing menu's entries, by the tag each carries.
enum : int { kSDOngletCour = 0, kSDTousOnglets = 1, kSDTousSaufCour = 2 };

} // namespace

void TfmMainLV::ConnecteOnglets()
{
  Ui::TfmMainLV& u = *ui_;
  pmMenuSupprimeDossier = new QMenu(this);
  pmMenuSupprimeDossier->setObjectName(QStringLiteral("pmMenuSupprimeDossier"));
  pmMenuSupprimeDossier->addAction(u.miSDTitre);
  pmMenuSupprimeDossier->addSeparator();
  const std::pair<QAction*, int> entrees[] = {
      {u.miSDOngletCour, kSDOngletCour}, {u.miSDTousOnglets, kSDTousOnglets}, {u.miSDTousSaufCour, kSDTousSaufCour}};
  for (const auto& [a, nTag] : entrees) {
    a->setData(nTag);
    pmMenuSupprimeDossier->addAction(a);
    connect(a, &QAction::triggered, this, [this, a = a] { miSDClick(a); });
  }
  pmMenuSupprimeDossier->setDefaultAction(u.miSDOngletCour);

  connect(u.btSupprimeDossier, &QToolButton::clicked, this, &TfmMainLV::btSupprimeDossierClick);
  connect(u.btMenuSupprimeDossier, &QToolButton::clicked, this, &TfmMainLV::btMenuSupprimeDossierClick);
  // Only a right click on the tabs themselves: one in a grid is the grid's.
  QTabBar* barre = u.pcGrilles->tabBar();
  barre->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(barre, &QWidget::customContextMenuRequested, this, &TfmMainLV::pcGrillesMenuContextuel);

  connect(u.btOuvreNoeudRecurs, &QToolButton::clicked, this, [this] { btOuvreFermeNoeudRecursClick(false); });
  connect(u.btFermeNoeudRecurs, &QToolButton::clicked, this, [this] { btOuvreFermeNoeudRecursClick(true); });
}

void TfmMainLV::AppliqueOngletsMultiLignes() { ui_->pcGrilles->SetMultiLine(lOngletsMultiLignes); }

// ---------------------------------------------------------------------------
// The current folder with everything below it.

void TfmMainLV::btOuvreFermeNoeudRecursClick(bool lFerme)
{
  TFolderImageGrid* grille = GrilleCourante();
  if (!grille || !grille->HasCurrentCell())
    return;
  grille->OuvreFermeNoeudRecurs(lFerme, grille->CurrentDataCol(), grille->CurrentDataRow());
}

// ---------------------------------------------------------------------------
// Closing tabs.

bool TfmMainLV::ConfSupprOnglet(const QString& cQuoi)
{
  if (!lMsgConfSupprOnglet)
    return true;
  return BoitesMessage().Question(this, QStringLiteral("Supprimer ") + cQuoi + QStringLiteral(" ?"));
}

void TfmMainLV::btSupprimeDossierClick() { SupprimeOngletCourant(); }

void TfmMainLV::btMenuSupprimeDossierClick()
{
  Ui::TfmMainLV& u = *ui_;
  // The menu's right edge at the arrow's right, under the close button.
  const QToolButton* bt = u.btSupprimeDossier;
  const QPoint p = bt->mapToGlobal(QPoint(bt->width(), bt->height())) + QPoint(u.btMenuSupprimeDossier->width(), 0);
  pmMenuSupprimeDossierPopup(p, false);
}

void TfmMainLV::pcGrillesMenuContextuel(const QPoint& p)
{
  pmMenuSupprimeDossierPopup(ui_->pcGrilles->tabBar()->mapToGlobal(p), true);
}

void TfmMainLV::pmMenuSupprimeDossierPopup(const QPoint& p, bool lAGauche)
{
  Ui::TfmMainLV& u = *ui_;
  const bool lPlusieurs = u.pcGrilles->count() > 1;
  u.miSDTousOnglets->setEnabled(lPlusieurs);
  u.miSDTousSaufCour->setEnabled(lPlusieurs);
  QPoint pos = p;
  if (!lAGauche)
    pos.rx() -= pmMenuSupprimeDossier->sizeHint().width();
  pmMenuSupprimeDossier->popup(pos);
}

void TfmMainLV::miSDClick(QAction* Sender)
{
  switch (Sender ? Sender->data().toInt() : -1) {
  case kSDOngletCour:
    SupprimeOngletCourant();
    break;
  case kSDTousOnglets:
    SupprimeTousOnglets();
    break;
  case kSDTousSaufCour:
    SupprimeTousOngletsSaufCourant();
    break;
  default:
    break;
  }
}

// The tab widget's change signal also fires for the changes made here; the
// window is brought up to date once, when the tabs and the open-folders
// list agree again.
//
// Each closing acts on the tabs as they stood when the command started: the
// question runs an event loop, and a folder handed over by a second start
// meanwhile opens a tab of its own and makes it current. That tab was not
// part of what the question asked about, so it stays, as if it had come
// just after the closing.

QList<QPointer<QWidget>> TfmMainLV::FeuillesOnglets() const
{
  QList<QPointer<QWidget>> feuilles;
  for (int i = 0; i < ui_->pcGrilles->count(); ++i)
    feuilles.append(ui_->pcGrilles->widget(i));
  return feuilles;
}

void TfmMainLV::FermeFeuilles(const QList<QPointer<QWidget>>& feuilles)
{
  Ui::TfmMainLV& u = *ui_;
  // From the last to the first; the open-folders list keeps one item per
  // tab, in tab order, so a tab's item is the one at its page index.
  for (auto it = feuilles.crbegin(); it != feuilles.crend(); ++it) {
    const int i = *it ? u.pcGrilles->indexOf(*it) : -1;
    if (i < 0)
      continue;
    u.cbDossiers->removeItem(i);
    // The sheet takes its grid, and the grid its rows and images, with it.
    delete it->data();
  }
}

void TfmMainLV::SupprimeOngletCourant()
{
  Ui::TfmMainLV& u = *ui_;
  // The menu opened over an empty tab row offers this entry too: without a
  // tab there is nothing to ask about.
  const QPointer<QWidget> feuille = u.pcGrilles->currentWidget();
  if (!feuille || !ConfSupprOnglet(QStringLiteral("l'onglet courant")) || !feuille)
    return;
  {
    const QScopedValueRollback garde(lExploration_, true);
    const bool lActive = u.pcGrilles->currentWidget() == feuille;
    FermeFeuilles({feuille});
    // The first tab, whichever neighbour the tab widget chose; a tab made
    // current while the question was open stays so.
    if (lActive && u.pcGrilles->count() > 0)
      u.pcGrilles->setCurrentIndex(0);
  }
  pcGrillesChange();
  const bool lReste = u.cbDossiers->count() > 0;
  u.btSupprimeDossier->setEnabled(lReste);
  u.btMenuSupprimeDossier->setEnabled(lReste);
}

void TfmMainLV::SupprimeTousOnglets()
{
  Ui::TfmMainLV& u = *ui_;
  const QList<QPointer<QWidget>> feuilles = FeuillesOnglets();
  if (!ConfSupprOnglet(QStringLiteral("tous les onglets")))
    return;
  {
    const QScopedValueRollback garde(lExploration_, true);
    FermeFeuilles(feuilles);
  }
  pcGrillesChange();
  const bool lReste = u.cbDossiers->count() > 0;
  u.btSupprimeDossier->setEnabled(lReste);
  u.btMenuSupprimeDossier->setEnabled(lReste);
}

void TfmMainLV::SupprimeTousOngletsSaufCourant()
{
  Ui::TfmMainLV& u = *ui_;
  QList<QPointer<QWidget>> feuilles = FeuillesOnglets();
  const QPointer<QWidget> courante = u.pcGrilles->currentWidget();
  if (!ConfSupprOnglet(QStringLiteral("tous les onglets sauf l'onglet courant")))
    return;
  feuilles.removeAll(courante);
  // The active tab stays as it is: the caption, the buttons and the panel
  // already show it.
  const QScopedValueRollback garde(lExploration_, true);
  FermeFeuilles(feuilles);
}

} // namespace lv
