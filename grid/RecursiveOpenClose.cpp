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
#include <unordered_map>

#include "platform/files/FileIdentity.h"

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

// One row of the opened branch in the walk's order: a row the grid had, by
// its number before the walk, or one that a reading of the walk made.
struct TEntreeBranche {
  TEnrContLig* lig;
  int nAncienne;       // 0 for a new row
  size_t nLecture;     // for a new row: the reading that made it,
  size_t nIndice;      // and its place among that reading's rows
};

// Room for n entries, growing by halves at least so that making room before
// every step costs no more than the steps.
template <class T>
void Prevoit(std::vector<T>& v, size_t n)
{
  if (n > v.capacity())
    v.reserve(std::max(n, v.capacity() + v.capacity() / 2));
}

// Whether lig is one of the folders that row belongs to.
bool EstAscendant(const TEnrContLig* lig, const TEnrContLig* row)
{
  for (const TEnrContLig* p = row->pParent; p; p = p->pParent)
    if (p == lig)
      return true;
  return false;
}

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
// grid untouched; then it makes the thumbnails of all of them in one go;
// then every new row enters the grid in one pass, and the rows it visited
// become visible. A failure part-way (out of memory) stops it where a walk
// one folder after the other would have stopped: the folders met before
// are read, the one that failed and those after it are not.
void TFolderImageGrid::OuvreBranche(int nLig)
{
  TEnrContLig* rep = Ligne(nLig);
  TSuspensionPeinture suspension(this);
  TLecturesPermises permises;

  // The rows below the folder: those still to visit, the next one last, and
  // those visited, in order. A reading puts its rows next in line, as a
  // reading inserts them just below the folder it reads.
  int nFin = nLig + 1;
  while (nFin <= NbLignes() && Ligne(nFin)->nNiv > rep->nNiv)
    ++nFin;
  std::vector<TEntreeBranche> aVoir, vues;
  aVoir.reserve(size_t(nFin - nLig - 1));
  for (int r = nFin - 1; r > nLig; --r)
    aVoir.push_back({Ligne(r), r, 0, 0});
  // The readings in the order the walk meets their folders, and for each the
  // number of rows visited once its folder was.
  std::vector<TLecturePreparee> lectures;
  std::vector<size_t> nVuesALecture;
  // Room is made before each row is visited, so that visiting one never
  // fails: a failure is always that of a listing, with its row visited.
  const auto lit = [&](TEnrContLig& dossier) {
    TLecturePreparee l = PrepareLecture(dossier);
    Prevoit(aVoir, aVoir.size() + l.lignes.size());
    Prevoit(vues, vues.size() + aVoir.size() + l.lignes.size());
    Prevoit(lectures, lectures.size() + 1);
    Prevoit(nVuesALecture, lectures.size() + 1);
    lectures.push_back(std::move(l));
    nVuesALecture.push_back(vues.size());
    const TLecturePreparee& lue = lectures.back();
    for (size_t k = lue.lignes.size(); k-- > 0;)
      aVoir.push_back({lue.lignes[k].get(), 0, lectures.size() - 1, k});
  };
  if (!rep->lLu) {
    if (!permises.Permise(*rep))
      return;
    lit(*rep);  // a failure here leaves everything as it was
  }
  Prevoit(vues, aVoir.size());

  std::exception_ptr erreur;
  try {
    while (!aVoir.empty()) {
      vues.push_back(aVoir.back());
      aVoir.pop_back();
      TEnrContLig* lig = vues.back().lig;
      if (lig->lRep && lig->lFerme && !lig->lLu && permises.Permise(*lig))
        lit(*lig);
    }
  } catch (...) {
    erreur = std::current_exception();
  }
  size_t nGardees = lectures.size();
  size_t nVues = vues.size();

  try {
    FabriqueImages(std::span(lectures).first(nGardees));
  } catch (...) {
    // Every image before the first one left unmade was made: the readings
    // before its folder's are whole.
    const auto entiere = [](const TLecturePreparee& l) {
      return l.images.size() == l.lstFics.size() &&
             std::all_of(l.images.begin(), l.images.end(), [](const TEnrImgLig& img) { return img.pEnr != nullptr; });
    };
    const size_t nPreparees = nGardees;
    nGardees = 0;
    while (nGardees < nPreparees && entiere(lectures[nGardees]))
      ++nGardees;
    if (nGardees < nPreparees)
      nVues = nVuesALecture[nGardees];
    erreur = std::current_exception();
  }
  if (!rep->lLu && nGardees == 0)
    std::rethrow_exception(erreur);  // the folder's own reading failed: nothing changed

  // The read folders the walk met closed open as a click opens them. What
  // that click shows of their rows only stays where the walk stopped inside
  // one of them, below the stop: every other row it shows is visited, and
  // shown, later.
  const TEnrContLig* pArret = erreur && nVues > 0 ? vues[nVues - 1].lig : nullptr;
  for (size_t i = 0; i < nVues; ++i) {
    TEnrContLig* lig = vues[i].lig;
    if (vues[i].nAncienne == 0 || !lig->lRep || !lig->lFerme || !lig->lLu)
      continue;
    lig->lFerme = false;
    if (pArret && EstAscendant(lig, pArret))
      MontreLignesDescendants(false, vues[i].nAncienne, lig->nNiv);
  }

  // The new rows of the readings kept, in the walk's order, each with the
  // row of the grid it goes before.
  size_t nNouvelles = 0;
  for (size_t j = 0; j < nGardees; ++j) {
    RangeImages(lectures[j]);
    nNouvelles += lectures[j].lignes.size();
  }
  std::vector<std::unique_ptr<TEnrContLig>> nouvelles;
  std::vector<int> positions;
  nouvelles.reserve(nNouvelles);
  positions.reserve(nNouvelles);
  int nAvant = nFin;
  for (size_t i = aVoir.size() + vues.size(); i-- > 0;) {
    const TEntreeBranche& e = i < vues.size() ? vues[i] : aVoir[aVoir.size() - 1 - (i - vues.size())];
    if (e.nAncienne > 0) {
      nAvant = e.nAncienne;
    } else if (e.nLecture < nGardees) {
      nouvelles.push_back(std::move(lectures[e.nLecture].lignes[e.nIndice]));
      positions.push_back(nAvant);
    }
  }
  std::reverse(nouvelles.begin(), nouvelles.end());
  std::reverse(positions.begin(), positions.end());
  InsereLignes(std::move(nouvelles), positions);
  for (size_t j = 0; j < nGardees; ++j)
    MarqueLue(lectures[j]);
  rep->lFerme = false;
  // The rows visited are the first ones below the folder, and shown.
  for (int r = nLig + 1; r <= nLig + int(nVues); ++r)
    SetRowVisible(r, true);
  if (erreur)
    std::rethrow_exception(erreur);
}

} // namespace lv
