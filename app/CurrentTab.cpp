// What follows the current tab and its grid's current cell: the window
// caption, the command buttons and the metadata panel; and the exploring of
// the current folder into a tab of its own.
#include "app/MainLV_fm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QTabWidget>
#include <QToolButton>

#include "app/WindowTitles.h"
#include "components/FolderTreeView.h"
#include "platform/widgets/MessageBoxes.h"
#include "ui_MainLV_fm.h"

namespace lv {

namespace {

// The current cell is a folder's name cell (not an image, not an empty cell
// of an image row).
bool CelluleRepCourante(const TFolderImageGrid& g)
{
  if (!g.HasCurrentCell())
    return false;
  const TEnrContLig* lig = g.Ligne(g.CurrentDataRow());
  return lig && lig->lRep && g.CurrentDataCol() == lig->nNiv + 1;
}

} // namespace

void TfmMainLV::MajOngletCourant()
{
  Ui::TfmMainLV& u = *ui_;
  TFolderImageGrid* grille = GrilleCourante();
  const bool lOnglet = u.pcGrilles->currentIndex() >= 0;
  if (lOnglet) {
    setWindowTitle(TitreFenetre(u.cbDossiers->currentText()));
    u.btOuvreNoeudRecurs->setEnabled(grille && CelluleRepCourante(*grille));
    // Row 1 is the tab's own root folder.
    u.btExploreNoeudCourant->setEnabled(grille && grille->HasCurrentCell() && grille->CurrentDataRow() > 1);
    if (grille)
      grille->setFocus();
  } else {
    setWindowTitle(TitreFenetre(QString()));
    u.btOuvreNoeudRecurs->setEnabled(false);
    u.btExploreNoeudCourant->setEnabled(false);
  }
  u.btFermeNoeudRecurs->setEnabled(u.btOuvreNoeudRecurs->isEnabled());
  // A grid without rows (its folder does not exist) has no folder to carry
  // or reach a bookmark.
  const bool lSignets = lOnglet && grille && grille->NbLignes() > 0;
  u.btSigAller->setEnabled(lSignets);
  u.btSigAjt->setEnabled(lSignets);
  u.btSigSup->setEnabled(lSignets);
  MajOngletsMD();
}

void TfmMainLV::Grille_OnColRowChanged(TFolderImageGrid* Sender, bool lRep)
{
  Ui::TfmMainLV& u = *ui_;
  u.btOuvreNoeudRecurs->setEnabled(lRep);
  u.btFermeNoeudRecurs->setEnabled(lRep);
  u.btExploreNoeudCourant->setEnabled(Sender && Sender->HasCurrentCell() && Sender->CurrentDataRow() > 1);
  MajOngletsMD();
}

void TfmMainLV::btExploreNoeudCourantClick()
{
  TFolderImageGrid* grille = GrilleCourante();
  if (!grille || !grille->HasCurrentCell())
    return;
  // An image row's path is that of the folder its images lie in.
  const TEnrContLig* lig = grille->Ligne(grille->CurrentDataRow());
  if (!lig)
    return;
  try {
    ui_->tvReps->SetRepCourant(lig->cChemin);
  } catch (const ECheminNonTrouve& e) {
    // The folder went away since it was read: nothing is explored.
    BoitesMessage().Erreur(this, e.Message());
    return;
  }
  // The folder itself is explored, not what the tree selected: a folder
  // under none of the tree's roots leaves the selection where it was, and
  // one whose node is missing selects its deepest parent found.
  ExploreRep(ui_->cbExplDsNouvOngl->isChecked(), lig->cChemin);
}

} // namespace lv
