#pragma once
#include <cstdint>

namespace lv {

// Pen styles of the tree lines, numbered as the settings file stores them.
enum TPenStyle : uint8_t {
  psSolid = 0,
  psDash = 1,
  psDot = 2,
  psDashDot = 3,
  psDashDotDot = 4,
  psClear = 5,
  psInsideFrame = 6,
};

} // namespace lv
