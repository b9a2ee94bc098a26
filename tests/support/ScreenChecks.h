#pragma once
// What the tests check of a window placed from saved keys.
#include <gtest/gtest.h>

class QWidget;

namespace lv::test {

// The window lies on its screen's available area, no larger than it and no
// smaller than its minimum size; the window system may put its frame just
// off the area's edge.
::testing::AssertionResult SurSonEcran(const QWidget& w);

} // namespace lv::test
