// Opening a folder with everything below it, reading every unread folder
// on the way as a click would but without the event, and closing a folder
// with everything below it.
#include "grid/FolderImageGrid.h"

#include <QApplication>
#include <QPointer>

#include <optional>
#include <unordered_map>

#include "platform/FileIdentity.h"

namespace lv {

namespace {

// The hourglass over a whole walk; each reading puts up its own as well.
class TSablier {
public:
  TSablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TSablier() { QApplication::restoreOverrideCursor(); }
  TSablier(const TSablier&) = delete;
  TSablier& operator=(const TSablier&) = delete;
};

// Which unread folders a walk may read. A link to a folder above it makes
// the tree endless: a folder that is, once its links are followed, one of
// the folders on its own chain of parents is left unread, and so is one
// whose path the system would refuse. Every endless walk comes back to a
// folder it is already inside, so these two rules end every walk.
class TLecturesPermises {
public:
  bool Permise(const TEnrContLig& lig)
  {
    if (!CheminAdmis(lig.cChemin))
      return false;
    const std::optional<TIdentiteFichier> id = Identite(lig);
    if (!id)
      return true;  // gone or unreachable: the reading finds it empty, as a click does
    for (const TEnrContLig* p = lig.pParent; p; p = p->pParent)
      if (Identite(*p) == id)
        return false;
    return true;
  }

private:
  std::optional<TIdentiteFichier> Identite(const TEnrContLig& lig)
  {
    const auto it = identites_.find(&lig);
    if (it != identites_.end())
      return it->second;
    std::optional<TIdentiteFichier> id;
    TIdentiteFichier i;
    if (IdentiteFichier(lig.cChemin, i))
      id = i;
    identites_.emplace(&lig, id);
    return id;
  }

  // The rows stay in place through the walk: readings only add rows.
  std::unordered_map<const TEnrContLig*, std::optional<TIdentiteFichier>> identites_;
};

} // namespace

void TFolderImageGrid::OuvreFermeNoeudRecurs(bool lFerme, int nCol, int nLig)
{
  if (nCol <= 0 || nLig <= 0 || !EstCelluleRep(false, nCol, nLig))
    return;
  QPointer<TFolderImageGrid> moi(this);
  {
    std::optional<TSablier> sablier;
    if (!lFerme)
      sablier.emplace();
    // A reading that fails part-way (out of memory) ends the walk with its
    // message; what was read stays.
    LectureGardee([&] {
      if (lFerme)
        FermeBranche(nLig);
      else
        OuvreBranche(nLig);
    });
  }
  if (moi)
    CalculeNbCol();
}

void TFolderImageGrid::FermeBranche(int nLig)
{
  TEnrContLig* rep = Ligne(nLig);
  rep->lFerme = true;
  for (int r = nLig + 1; r <= NbLignes() && Ligne(r)->nNiv > rep->nNiv; ++r) {
    SetRowVisible(r, false);
    Ligne(r)->lFerme = true;
  }
  InvalidateCell(rep->nNiv + 1, nLig);  // the icon shows the new state
}

void TFolderImageGrid::OuvreBranche(int nLig)
{
  TEnrContLig* rep = Ligne(nLig);
  QPointer<TFolderImageGrid> moi(this);
  TLecturesPermises permises;
  // Readings run any code the grid's handlers reach: the walk goes on only
  // while the grid and its rows are the ones it started with.
  auto enPlace = [&](int r, const TEnrContLig* lig) { return moi && Ligne(r) == lig && Ligne(nLig) == rep; };
  if (!rep->lLu) {
    if (!permises.Permise(*rep))
      return;
    ClickCellMuet(rep->nNiv + 1, nLig, rep->nNiv + 1, nLig, cpDataCell, cpDataCell);
    if (!enPlace(nLig, rep) || !rep->lLu)
      return;
  }
  rep->lFerme = false;
  // The row count is read at every step: the rows that a reading inserts
  // below a folder are walked in their turn.
  for (int r = nLig + 1; r <= NbLignes(); ++r) {
    TEnrContLig* lig = Ligne(r);
    if (lig->nNiv <= rep->nNiv)
      break;
    SetRowVisible(r, true);
    if (lig->lRep && lig->lFerme && (lig->lLu || permises.Permise(*lig))) {
      ClickCellMuet(lig->nNiv + 1, r, lig->nNiv + 1, r, cpDataCell, cpDataCell);
      if (!enPlace(r, lig))
        return;
    }
  }
  InvalidateCell(rep->nNiv + 1, nLig);
}

} // namespace lv
