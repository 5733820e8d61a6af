#include "level/SavedGame.h"

#include "game/DataString.h"
#include "level/LevelText.h"
#include "level/Progress.h"
#include "level/SavedLine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kOnTheLine = 0.001f;

// The refusal of the board lines, or nothing when both are sound.
std::optional<std::string> boardProblem(const qv::Preferences& prefs) {
  std::string problem;
  const auto keys = parseSavedLine(prefs.getString(DataString::key), problem);
  if (!keys) return "\"h\" " + problem;
  const auto values = parseSavedLine(prefs.getString(DataString::value), problem);
  if (!values) return "\"i\" " + problem;
  if (keys->size() != values->size()) {
    return "\"h\" holds " + std::to_string(keys->size()) + " cells but \"i\" " + std::to_string(values->size());
  }
  if (std::none_of(keys->begin(), keys->end(), qv::isBlockCode)) return std::string("\"h\" holds no block");
  for (std::size_t i = 0; i < keys->size(); ++i)
    if (qv::isBlockCode((*keys)[i]) && !qv::isPlayableBlockValue((*values)[i]))
      return "\"i\" gives a block the value " + std::to_string((*values)[i]) + ", not between " +
             std::to_string(-qv::kMaxBlockValue) + " and " + std::to_string(qv::kMaxBlockValue);
  return std::nullopt;
}

}  // namespace

SavedGame SavedGame::read(const qv::Preferences& prefs, const SavedGameRules& rules) {
  SavedGame saved;
  saved.level = prefs.getInt(DataString::levelPlaying);
  const int unlocked = Progress::unlockedLevel(prefs);
  const int checkLevel = prefs.getInt(DataString::levelSave);
  if (saved.level != checkLevel) {
    qv::log("saved game: \"e\" (", saved.level, ") and \"o\" (", checkLevel, ") differ; playing level ", unlocked,
            " afresh");
    saved.verdict = Verdict::playUnlocked;
    return saved;
  }
  if (const auto reason = rules.whyUnplayable(saved.level)) {
    qv::log("saved game: level ", saved.level, " of \"e\" cannot be played now (", *reason, "); playing level ",
            unlocked, " afresh");
    saved.verdict = Verdict::playUnlocked;
    return saved;
  }
  if (const auto problem = boardProblem(prefs)) {
    qv::log("saved game: ", *problem, "; playing level ", saved.level, " afresh");
    saved.verdict = Verdict::playSaved;
    return saved;
  }

  saved.totalBall = prefs.getInt(DataString::totalBallPlaying);
  if (saved.totalBall < 1 || saved.totalBall > kMaxBalls) {
    const int starting = rules.startingBalls(saved.level);
    qv::log("saved game: \"f\" ", saved.totalBall, " is not between 1 and ", kMaxBalls, "; resuming with level ",
            saved.level, "'s ", starting, " starting balls");
    saved.totalBall = starting;
  }
  saved.score = prefs.getInt(DataString::scorePlaying);
  if (saved.score < 0 || saved.score > kMaxScore) {
    qv::log("saved game: \"d\" ", saved.score, " is not between 0 and ", kMaxScore, "; resuming with score 0");
    saved.score = 0;
  }
  saved.continueUsed = prefs.getInt(DataString::continueUsed) != 0;
  saved.launch = {prefs.getFloat(DataString::posXFirstBall), prefs.getFloat(DataString::posYFirstBall)};
  const bool onTheLine = std::isfinite(saved.launch.x) && std::isfinite(saved.launch.y) &&
                         std::abs(saved.launch.y - rules.launchLineY) <= kOnTheLine &&
                         std::abs(saved.launch.x) <= rules.wallX;
  if (!onTheLine) {
    // NOLINTNEXTLINE(modernize-raw-string-literal): as a raw string the parenthesis would read as its end
    qv::log("saved game: \"m\", \"n\" (", saved.launch.x, ", ", saved.launch.y,
            ") are off the launch line or outside the walls; resuming from (0, ", rules.launchLineY, ")");
    saved.launch = {0, rules.launchLineY};
  }
  return saved;
}
