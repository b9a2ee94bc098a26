#pragma once
// A window placement saved in an earlier run, or edited by hand, is made to
// fit the screens present now: a monitor may be gone, another smaller, and a
// key of the settings file may hold any 32-bit number (a window of
// 2147483647 pixels would never be painted and would take gigabytes).
#include <QList>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace lv {

// The saved left, top, width and height, as read, brought onto one screen:
// the one whose available area the rectangle meets most, or the primary
// screen when it meets none (it then opens at that screen's top-left
// corner). Its size is at most that area's and at least nMin (the form's
// minimum, which wins on a screen smaller than it), and it is moved onto the
// area whole. ecrans are the screens' available areas.
QRect PlacementSurEcran(int32_t nLeft, int32_t nTop, int32_t nWidth, int32_t nHeight, const QSize& nMin,
                        const QList<QRect>& ecrans, const QRect& primaire);

// The same with the screens present now.
QRect PlacementSurEcran(int32_t nLeft, int32_t nTop, int32_t nWidth, int32_t nHeight, const QSize& nMin);

} // namespace lv
