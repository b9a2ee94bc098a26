// The first step of a recursive open: the walk below the folder that lists
// every folder it reads and makes their rows aside, the grid untouched, the
// screen kept up meanwhile.
#include "grid/BranchWalk.h"
#include "grid/FolderImageGrid.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "platform/files/FileIdentity.h"
#include "platform/process/LongWork.h"

namespace lv {

namespace {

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

  // The rows stay in place through the listing: it adds none to the grid.
  std::unordered_map<const TEnrContLig*, std::optional<TIdentiteFichier>> identites_;
};

// Room for n entries, growing by halves at least so that making room before
// every step costs no more than the steps.
template <class T>
void Prevoit(std::vector<T>& v, size_t n)
{
  if (n > v.capacity())
    v.reserve(std::max(n, v.capacity() + v.capacity() / 2));
}

} // namespace

bool TFolderImageGrid::ListeBranche(TMarcheBranche& m)
{
  TLecturesPermises permises;
  // Room is made before each row is visited, so that visiting one never
  // fails: a failure is always that of a listing, with its row visited.
  const auto lit = [&](TEnrContLig& dossier) {
    TLecturePreparee l = PrepareLecture(dossier);
    Prevoit(m.aVoir, m.aVoir.size() + l.lignes.size());
    Prevoit(m.vues, m.vues.size() + m.aVoir.size() + l.lignes.size());
    Prevoit(m.lectures, m.lectures.size() + 1);
    Prevoit(m.nVuesALecture, m.lectures.size() + 1);
    m.lectures.push_back(std::move(l));
    m.nVuesALecture.push_back(m.vues.size());
    const TLecturePreparee& lue = m.lectures.back();
    for (size_t k = lue.lignes.size(); k-- > 0;)
      m.aVoir.push_back({lue.lignes[k].get(), 0, m.lectures.size() - 1, k});
  };
  if (!m.rep->lLu) {
    if (!permises.Permise(*m.rep))
      return false;
    lit(*m.rep);  // a failure here leaves everything as it was
  }
  Prevoit(m.vues, m.aVoir.size());

  try {
    while (!m.aVoir.empty()) {
      // A tree of many folders takes a while to list: the window stays up
      // meanwhile, showing the grid as it was.
      if (window()->isVisible())
        EntretientEcran();
      m.vues.push_back(m.aVoir.back());
      m.aVoir.pop_back();
      TEnrContLig* lig = m.vues.back().lig;
      if (lig->lRep && lig->lFerme && !lig->lLu && permises.Permise(*lig))
        lit(*lig);
    }
  } catch (...) {
    m.erreur = std::current_exception();
  }
  return true;
}

} // namespace lv
