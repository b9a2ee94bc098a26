#pragma once
#include <cstdint>

namespace lv {

// The larger of the two; b when they are equal.
inline int32_t Max(int32_t a, int32_t b)
{
  return a > b ? a : b;
}

} // namespace lv
