#pragma once
// One seeded run: a fresh data dir, sometimes a returning player's progress in it, then lives of the game
// one after another on it (each in its own process), until the run's frames are played or an invariant
// breaks, the game crashes, hangs or a sanitizer reports.

#include <cstdint>
#include <filesystem>
#include <string>

namespace chaos {

struct RunOptions {
  std::filesystem::path assets;  ///< the level folder the game plays
  std::int64_t frames = 6000;    ///< frames a run plays over all its lives
  int lifeSeconds = 120;         ///< a life that takes longer hangs
  bool verbose = false;          ///< the game's log goes to stderr; else it is kept for a failure's report
  std::int64_t traceFrom = -1;   ///< from this frame of the run on, each frame's state line goes to the log
};

struct Outcome {
  bool held = true;
  std::string failure;  ///< "frame F: what broke", empty when it held
  int lives = 0;
};

/// Plays the run of `seed`.
Outcome runSeed(std::uint64_t seed, const RunOptions& options);

}  // namespace chaos
