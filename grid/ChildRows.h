#pragma once
// The walk over the rows that belong to one folder row: its subtree follows
// it at once and ends before the first row no deeper than the folder, so
// the walk costs the size of that subtree.
#include <memory>
#include <vector>

#include "grid/GridRow.h"

namespace lv {

// Calls f(nIndex, row) for every row of lstLignes after nParent (indexes in
// the list, from 0) whose parent is that folder row, in order, until f
// returns false.
template <class F>
void ParcourtLignesEnfants(const std::vector<std::unique_ptr<TEnrContLig>>& lstLignes, int nParent, F f)
{
  const TEnrContLig* p = lstLignes[size_t(nParent)].get();
  for (size_t i = size_t(nParent) + 1; i < lstLignes.size(); ++i) {
    const TEnrContLig& lig = *lstLignes[i];
    if (lig.nNiv <= p->nNiv)
      return;
    if (lig.pParent == p && !f(int(i), lig))
      return;
  }
}

} // namespace lv
