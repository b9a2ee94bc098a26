// Opening a folder with everything below it, reading every unread folder
// on the way as a click would but without the event, and closing a folder
// with everything below it.
#include "grid/FolderImageGrid.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <vector>

#include "grid/BranchWalk.h"
#include "grid/PackUpToDate.h"
#include "platform/process/LongWork.h"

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

// The walk gives exactly what reading the folders one after the other as it
// meets them would give, row by row below the folder, but in three steps so
// that nothing it does for one folder costs in proportion to the grid and
// the thumbnails of many small folders keep every core at work:
// first it lists every folder it reads and makes their rows aside, the
// grid untouched (grid/BranchListing.cpp); then every new row enters the
// grid in one pass, and the rows it visited become visible
// (grid/BranchRows.cpp); then it makes the thumbnails of all of them in one
// go, each put into its row as it comes, so that on the screen the rows fill
// as a click's reading fills them. A failure part-way (out of memory) stops
// it where a walk one folder after the other would have stopped: the
// folders met before are read, the one that failed and those after it are
// not, and their rows leave the grid again.
void TFolderImageGrid::OuvreBranche(int nLig)
{
  const TTravailLong travail;
  // Before the work's end, so that the window's last look at the screen
  // sees the pack as it is.
  const TPackAJourALaFin aJour(*this);
  TMarcheBranche m(*this, nLig);
  if (!ListeBranche(m))
    return;

  const size_t nPreparees = m.lectures.size();
  // Each reading's new rows, by which its images reach them once they are
  // in the grid.
  std::vector<std::vector<TEnrContLig*>> lignes(nPreparees);
  for (size_t j = 0; j < nPreparees; ++j) {
    const TLecturePreparee& l = m.lectures[j];
    if (l.lstFics.empty())
      continue;
    lignes[j].reserve(l.lignes.size());
    for (const auto& lig : l.lignes)
      lignes[j].push_back(lig.get());
  }
  PlaceBranche(m, nPreparees, m.vues.size());

  // The images made go into their rows reading after reading, in the one
  // numbering the workers take them in; jRangee is the first reading whose
  // images are not all in, nDebut the number of its first image there.
  size_t jRangee = 0, nDebut = 0, nRangees = 0;
  const auto range = [&](const auto& nFaitesDe) {
    for (; jRangee < nPreparees; ++jRangee) {
      TLecturePreparee& l = m.lectures[jRangee];
      RangeImagesFaites(l, lignes[jRangee], nRangees, nFaitesDe(l));
      if (nRangees < l.lstFics.size())
        return;
      nDebut += nRangees;
      nRangees = 0;
    }
  };
  // The columns that the screen needs meanwhile are never fewer than those
  // of the grid before the walk, as the rows shown meanwhile include those
  // shown before it: they change nothing of the columns its end computes.
  size_t nGardees = nPreparees, nMontrees = 0;
  std::exception_ptr erreurFabrique;
  try {
    FabriqueImages(std::span(m.lectures), [&](size_t nFaits) {
      range([&](const TLecturePreparee& l) { return std::min(nFaits - nDebut, l.lstFics.size()); });
      EntretientEcranLecture(nDebut + nRangees, nMontrees);
    });
  } catch (...) {
    // Every image before the first one left unmade was made: the readings
    // before its folder's are whole, and kept.
    range([&](const TLecturePreparee& l) {
      size_t n = nRangees;
      while (n < l.images.size() && l.images[n].pEnr)
        ++n;
      return n;
    });
    nGardees = jRangee;
    erreurFabrique = std::current_exception();
  }
  if (erreurFabrique) {
    // Back to the grid as it was, then the rows kept enter it again as they
    // would have entered it at the walk's end. When the folder's own
    // reading failed, nothing changes.
    m.erreur = erreurFabrique;
    RetireBranche(m, nPreparees);
    if (m.rep->lLu || nGardees > 0)
      PlaceBranche(m, nGardees, nGardees < nPreparees ? m.nVuesALecture[nGardees] : m.vues.size());
  }
  for (size_t j = 0; j < nGardees; ++j)
    MarqueLue(m.lectures[j]);
  if (m.erreur)
    std::rethrow_exception(m.erreur);
}

} // namespace lv
