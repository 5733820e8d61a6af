#pragma once
// The time of day as services see it; tests pass a clock of their own so runs are repeatable.

#include <chrono>
#include <functional>

namespace qv {

/// Returns the current time of day.
using WallClock = std::function<std::chrono::system_clock::time_point()>;

/// The system's clock.
inline WallClock systemWallClock() {
  return [] { return std::chrono::system_clock::now(); };
}

}  // namespace qv
