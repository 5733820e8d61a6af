#pragma once
// The saved game read back from the store and checked before it is resumed. Its lines are read strictly
// (the lenient level-text reader would turn a damaged line into a shifted board), and the numbers beside
// them must be ones the game could have written. Each refusal or repair logs one "saved game: " line;
// progress ("b" and the best stars) is never touched.

#include "platform/core/Math.h"

#include <functional>
#include <optional>
#include <string>

namespace qv {
class Preferences;
}

/// What the check needs to know of the game as it ships now.
struct SavedGameRules {
  /// Why a level cannot be played, or nothing when it can.
  std::function<std::optional<std::string>(int level)> whyUnplayable;
  /// The starting balls of a playable level.
  std::function<int(int level)> startingBalls;
  /// Height of the launch line, where every launch point lies.
  float launchLineY = 0;
  /// Distance of the side walls from the middle.
  float wallX = 0;
};

class SavedGame {
 public:
  /// What becomes of the saved game.
  enum class Verdict {
    resume,        ///< resume it, with the repaired numbers below
    playUnlocked,  ///< its level is gone or doubtful: start the highest unlocked level afresh
    playSaved,     ///< its board is damaged: start its level afresh
  };

  static constexpr int kMaxBalls = 10000;
  static constexpr int kMaxScore = 1000000000;

  Verdict verdict = Verdict::resume;
  /// Level of the saved game ("e").
  int level = 0;
  /// Ball count ("f"), or the level's starting balls when out of range.
  int totalBall = 0;
  /// Score ("d"), or 0 when out of range.
  int score = 0;
  /// Launch point ("m", "n"), or the middle of the launch line when it lies elsewhere.
  qv::Vec2 launch;
  /// Whether the attempt has used its continue; a save without the flag has not.
  bool continueUsed = false;

  /// Reads and checks the saved game in `prefs`.
  static SavedGame read(const qv::Preferences& prefs, const SavedGameRules& rules);
};
