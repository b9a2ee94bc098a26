/*
 * Checks that a widget fits its screen's available area, letting the window frame overhang that
 * area by its own thickness on each side.
 */
#include "ScreenChecks.h"

#include <QScreen>
#include <QWidget>

namespace lv::test {

::testing::AssertionResult SurSonEcran(const QWidget& w)
{
  const QRect ecran = w.screen()->availableGeometry();
  const QRect r = w.geometry();
  const QRect f = w.frameGeometry();
  // geometry() is the client area and frameGeometry() includes the frame, so these differences are
  // the frame's thickness on each side.
  const QMargins cadre(r.left() - f.left(), r.top() - f.top(), f.right() - r.right(), f.bottom() - r.bottom());
  // With a 20-pixel title bar, r's top may lie as much as 20 above the available area's top.
  if (r.width() <= ecran.width() && r.height() <= ecran.height() && r.width() >= w.minimumWidth() &&
      r.height() >= w.minimumHeight() && ecran.marginsAdded(cadre).contains(r))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << " on "
                                       << ecran.x() << "," << ecran.y() << " " << ecran.width() << "x"
                                       << ecran.height();
}

} // namespace lv::test
