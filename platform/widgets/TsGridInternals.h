#pragma once
// What the grid's source files share and nobody else uses.
#include <QPointer>
#include <utility>

namespace lv {
class TtsGrid;
}

namespace lv::tsgrid {

// Every cell is followed by a one-pixel line on its right and below it; a
// cell's slot is its size plus that line.
inline constexpr int kLigne = 1;

// Calls a handler through a copy of it, so that a handler that deletes the
// grid (and the handler with it) still runs to its end; false when the grid
// is gone afterwards.
template <class G, class F, class... A>
bool Appelle(G* g, const F& f, A&&... a)
{
  if (!f)
    return true;
  QPointer<G> moi(g);
  F copie = f;
  copie(std::forward<A>(a)...);
  return !moi.isNull();
}

} // namespace lv::tsgrid
