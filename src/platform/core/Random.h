#pragma once
// Uniform random source with a fixed algorithm, so a seed replays the same game on every platform.

#include <cstdint>

namespace qv {

class Random {
 public:
  /// Starts the sequence for `seed`.
  explicit Random(std::uint64_t seed = 0) { reseed(seed); }

  /// Restarts the sequence for `seed`.
  void reseed(std::uint64_t seed);

  /// An integer in [min, max); min when the range is empty.
  int range(int min, int max);

  /// A float in [min, max], both ends included.
  float range(float min, float max);

  /// The next raw 64-bit value.
  std::uint64_t next();

 private:
  std::uint64_t state_[4]{};
};

}  // namespace qv
