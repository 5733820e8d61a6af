#pragma once
// Plays many (level, bot, seed) runs at once, one child process per run and as many at a time as asked.
// The game keeps class-wide state, so a run has a process of its own; each is deterministic by its seed,
// so the results do not depend on how many ran at once or in what order they finished.

#include "LevelPlay.h"

#include <filesystem>
#include <vector>

namespace qv {

struct PlayJob {
  int level = 0;
  BotSkill skill;
  int seed = 0;
};

/// The result of every job, in the jobs' order, with at most `processes` runs at a time.
std::vector<PlayResult> playAll(const std::filesystem::path& assetsFolder, const std::vector<PlayJob>& jobs,
                                int processes);

}  // namespace qv
