// The rows of a recursive open's readings entering the grid, where reading
// the folders one after the other puts them, before their images are made;
// and leaving it again when a reading fails part-way.
#include "grid/BranchWalk.h"
#include "grid/FolderImageGrid.h"

#include <algorithm>

namespace lv {

namespace {

// Whether lig is one of the folders that row belongs to.
bool EstAscendant(const TEnrContLig* lig, const TEnrContLig* row)
{
  for (const TEnrContLig* p = row->pParent; p; p = p->pParent)
    if (p == lig)
      return true;
  return false;
}

} // namespace

TMarcheBranche::TMarcheBranche(const TFolderImageGrid& g, int nLigne)
    : rep(g.Ligne(nLigne)), nLig(nLigne), nFin(nLigne + 1)
{
  while (nFin <= g.NbLignes() && g.Ligne(nFin)->nNiv > rep->nNiv)
    ++nFin;
  aVoir.reserve(size_t(nFin - nLig - 1));
  for (int r = nFin - 1; r > nLig; --r)
    aVoir.push_back({g.Ligne(r), r, 0, 0});
  etatsAvant.reserve(size_t(nFin - nLig));
  for (int r = nLig; r < nFin; ++r)
    etatsAvant.emplace_back(g.RowVisible(r), g.Ligne(r)->lFerme);
}

void TFolderImageGrid::PlaceBranche(TMarcheBranche& m, size_t nGardees, size_t nVues)
{
  // The read folders the walk met closed open as a click opens them. What
  // that click shows of their rows only stays where the walk stopped inside
  // one of them, below the stop: every other row it shows is visited, and
  // shown, later.
  const TEnrContLig* pArret = m.erreur && nVues > 0 ? m.vues[nVues - 1].lig : nullptr;
  for (size_t i = 0; i < nVues; ++i) {
    TEnrContLig* lig = m.vues[i].lig;
    if (m.vues[i].nAncienne == 0 || !lig->lRep || !lig->lFerme || !lig->lLu)
      continue;
    lig->lFerme = false;
    if (pArret && EstAscendant(lig, pArret))
      MontreLignesDescendants(false, m.vues[i].nAncienne, lig->nNiv);
  }

  // The new rows of the readings kept, in the walk's order, each with the
  // row of the grid it goes before.
  size_t nNouvelles = 0;
  for (size_t j = 0; j < nGardees; ++j)
    nNouvelles += m.lectures[j].lignes.size();
  std::vector<std::unique_ptr<TEnrContLig>> nouvelles;
  std::vector<int> positions;
  nouvelles.reserve(nNouvelles);
  positions.reserve(nNouvelles);
  m.nRetirees.reserve(nNouvelles);
  int nAvant = m.nFin;
  for (size_t i = m.NbEntrees(); i-- > 0;) {
    const TEntreeBranche& e = m.Entree(i);
    if (e.nAncienne > 0) {
      nAvant = e.nAncienne;
    } else if (e.nLecture < nGardees) {
      nouvelles.push_back(std::move(m.lectures[e.nLecture].lignes[e.nIndice]));
      positions.push_back(nAvant);
    }
  }
  std::reverse(nouvelles.begin(), nouvelles.end());
  std::reverse(positions.begin(), positions.end());
  InsereLignes(std::move(nouvelles), positions);
  m.rep->lFerme = false;
  // The rows visited are the first ones below the folder, and shown.
  for (int r = m.nLig + 1; r <= m.nLig + int(nVues); ++r)
    SetRowVisible(r, true);
}

void TFolderImageGrid::RetireBranche(TMarcheBranche& m, size_t nPlacees)
{
  // The rows below the folder are the walk's entries in its order, those of
  // readings not placed left out.
  m.nRetirees.clear();
  int r = m.nLig;
  for (size_t i = 0; i < m.NbEntrees(); ++i) {
    const TEntreeBranche& e = m.Entree(i);
    const bool lNouvelle = e.nAncienne == 0;
    if (lNouvelle && e.nLecture >= nPlacees)
      continue;
    ++r;
    if (!lNouvelle)
      continue;
    std::unique_ptr<TEnrContLig>& lig = lstContLig[size_t(r - 1)];
    for (TEnrSignet& s : tSignets)
      if (s.pLig == lig.get())
        s.pLig = nullptr;
    m.lectures[e.nLecture].lignes[e.nIndice] = std::move(lig);
    m.nRetirees.push_back(r);
  }
  const auto debut = lstContLig.begin() + m.nLig;
  const auto fin = lstContLig.begin() + r;
  lstContLig.erase(std::remove(debut, fin, nullptr), fin);
  DeleteRows(m.nRetirees);

  for (int k = 0; k < m.nFin - m.nLig; ++k) {
    SetRowVisible(m.nLig + k, m.etatsAvant[size_t(k)].first);
    Ligne(m.nLig + k)->lFerme = m.etatsAvant[size_t(k)].second;
  }
}

} // namespace lv
