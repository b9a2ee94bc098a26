#pragma once
// One-pixel lines in the pen styles of the tree lines, drawn pixel run by
// pixel run as the window system drew its cosmetic pens: the grid's tree
// lines and the options dialog's samples of them are the same pixels.
#include <QColor>
#include <vector>

#include "grid/PenStyles.h"

class QPainter;

namespace lv {

// On and off runs, in pixels, of a styled pen; empty for a solid one.
std::vector<int> MotifStylo(TPenStyle s);

// A horizontal or vertical line from (x0, y0) up to, not including, (x1, y1),
// its pattern starting at the first point. psClear draws nothing.
void TraceLigne(QPainter& p, const QColor& c, TPenStyle s, int x0, int y0, int x1, int y1);

} // namespace lv
