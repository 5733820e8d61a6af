#pragma once
// One life of the game in a child process: the application's engine and systems on the run's folders,
// random input each frame, the invariants checked after each; it ends by a quit, or by SIGKILL at the end
// of a frame or in the middle of one, and hands its carry (or the broken invariant) to the parent.

#include "Carry.h"

#include <cstdint>
#include <filesystem>

namespace chaos {

enum class Ending {
  quit,          ///< the window's close: the quit handlers run
  kill,          ///< SIGKILL after a frame ended
  killMidFrame,  ///< SIGKILL after a frame's drawing, before its writes are committed
};

/// How frame times go.
enum class Pace { steady, fast, slow, uneven };

struct LifePlan {
  std::uint64_t seed = 0;
  int frames = 0;
  Ending ending = Ending::quit;
  Pace pace = Pace::steady;
};

struct Folders {
  std::filesystem::path data;
  std::filesystem::path assets;
};

/// What a life writes to the parent, a line each.
inline constexpr const char* kCarryLine = "CARRY ";
inline constexpr const char* kFailLine = "FAIL ";

/// Plays the life and returns the exit status of its process: 0 when it ended as planned (the carry
/// written to `report`), 3 on a broken invariant (written to `report` as a FAIL line). A planned kill
/// does not return. From run frame `traceFrom` on (none when negative) each frame's state line goes to stderr.
int live(const LifePlan& plan, const Folders& folders, const Carry& carry, int report, std::int64_t traceFrom = -1);

}  // namespace chaos
