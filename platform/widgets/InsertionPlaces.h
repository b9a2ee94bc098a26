#pragma once
// Inserting elements at many places of a vector in one pass, each element
// of the vector moving once, however many places there are.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace lv {

// Places numbered from 1 as the elements are before the insertion (nPos:
// before element nPos, n + 1 at the end): clamped to 1 .. n + 1 and made
// rising, a place lower than the one before taken as that one.
template <class P>
void BornePlaces(std::vector<P>& places, int n)
{
  int nPlancher = 1;
  for (P& p : places) {
    p.nPos = std::clamp(p.nPos, nPlancher, n + 1);
    nPlancher = p.nPos;
  }
}

// Puts nouveau(k) before element places[k].nPos of v for every k (places
// bounded and rising, elements of one place in their order). Allocates
// nothing once v has room for them all.
template <class T, class P, class F>
void InsereAuxPlaces(std::vector<T>& v, const std::vector<P>& places, F nouveau)
{
  const size_t nAvant = v.size();
  v.resize(nAvant + places.size());
  size_t nSource = nAvant;
  size_t nCible = v.size();
  for (size_t k = places.size(); k-- > 0;) {
    const size_t nAvantQui = static_cast<size_t>(places[k].nPos - 1);
    while (nSource > nAvantQui)
      v[--nCible] = std::move(v[--nSource]);
    v[--nCible] = nouveau(k);
  }
}

} // namespace lv
