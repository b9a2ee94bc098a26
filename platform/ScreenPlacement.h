#pragma once
// A window rectangle saved in an earlier run may lie on a screen that is no
// longer there; it is then brought onto the primary screen.
#include <QList>
#include <QRect>

namespace lv {

// r as it is when it meets one of the screens; otherwise moved to the
// primary screen's top-left corner, no larger than that screen.
QRect RectangleSurUnEcran(const QRect& r, const QList<QRect>& ecrans, const QRect& primaire);

// The same with the screens present now.
QRect RectangleSurUnEcran(const QRect& r);

} // namespace lv
