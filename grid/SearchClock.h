#pragma once
// The clock that times the incremental search's typing: milliseconds of a
// monotonic clock, which never goes back (the time of day does, at midnight
// and whenever the system clock is set). Tests give the grid a clock of
// their own.
#include <chrono>
#include <cstdint>
#include <functional>

namespace lv {

using THorlogeMs = std::function<int64_t()>;

inline int64_t HorlogeMonotoneMs()
{
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace lv
