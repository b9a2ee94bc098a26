/*
 * Turns a pen style into on and off pixel runs and fills them as one-pixel rectangles along a
 * horizontal or vertical line, the pattern restarting at each line's first point.
 */
#include "grid/PenLines.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace lv {

std::vector<int> MotifStylo(TPenStyle s)
{
  switch (s) {
  case psDash:
    return {18, 6};
  case psDot:
    return {3, 3};
  case psDashDot:
    return {9, 6, 3, 6};
  case psDashDotDot:
    return {9, 3, 3, 3, 3, 3};
  default:
    return {};
  }
}

void TraceLigne(QPainter& p, const QColor& c, TPenStyle s, int x0, int y0, int x1, int y1)
{
  const int dx = x1 > x0 ? 1 : (x1 < x0 ? -1 : 0);
  const int dy = y1 > y0 ? 1 : (y1 < y0 ? -1 : 0);
  const int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  // Diagonal or zero-length lines draw nothing.
  if (n == 0 || (dx != 0 && dy != 0))
    return;
  if (s == psClear)
    return;
  const std::vector<int> motif = MotifStylo(s);
  if (motif.empty()) {
    const int x = std::min(x0, x0 + dx * (n - 1));
    const int y = std::min(y0, y0 + dy * (n - 1));
    p.fillRect(x, y, dx ? n : 1, dy ? n : 1, c);
    return;
  }
  size_t m = 0;
  int i = 0;
  // Even motif entries are drawn and odd ones skipped; psDot on n = 8 fills pixels 0 to 2, skips 3
  // to 5, then fills 6 and 7, its last run cut to n - i.
  while (i < n) {
    const int run = std::min(motif[m], n - i);
    if (m % 2 == 0) {
      const int xa = x0 + dx * i, ya = y0 + dy * i;
      const int xb = x0 + dx * (i + run - 1), yb = y0 + dy * (i + run - 1);
      p.fillRect(std::min(xa, xb), std::min(ya, yb), std::abs(xb - xa) + 1, std::abs(yb - ya) + 1, c);
    }
    i += run;
    m = (m + 1) % motif.size();
  }
}

} // namespace lv
