#pragma once
// One bot's play of one level with one seed, headless and in this process: the same seed gives the same
// result on any machine.

#include "play/BotSkill.h"

#include <filesystem>
#include <string>

namespace qv {

struct PlayResult {
  int level = 0;
  std::string bot;  ///< the skill's name
  int seed = 0;
  bool won = false;
  int turns = 0;  ///< volleys fired
  int balls = 0;  ///< balls at the end, extra balls taken included
  int stars = 0;  ///< stars earned (0 on a loss)
  int score = 0;
  int maxScore = 0;  ///< the score of the third star
};

/// Game seconds a run may take before it counts as lost.
inline constexpr double kPlayTimeLimit = 1200;

/// Plays `level` of `assetsFolder` with `skill` and `seed` in a scratch data folder of its own.
PlayResult playLevel(const std::filesystem::path& assetsFolder, int level, const BotSkill& skill, int seed);

}  // namespace qv
