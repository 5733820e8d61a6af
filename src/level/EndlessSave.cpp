#include "level/EndlessSave.h"

#include "game/Layout.h"
#include "level/SavedGame.h"
#include "level/SavedLine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"

#include <charconv>
#include <cmath>

namespace {

// The slot's keys, each the slot's prefix and one of these.
constexpr const char* kResumable = "playing";
constexpr const char* kSeed = "seed";
constexpr const char* kDay = "day";
constexpr const char* kTurn = "turn";
constexpr const char* kRows = "rows";
constexpr const char* kBalls = "balls";
constexpr const char* kScore = "score";
constexpr const char* kLaunchX = "launch_x";
constexpr const char* kContinueUsed = "continued";
constexpr const char* kCodes = "codes";
constexpr const char* kValues = "values";
// Far past any run a player or the bot plays; a larger number is a damaged store.
constexpr int kMostTurns = 1000000;

std::string key(std::string_view slot, const char* name) { return std::string(slot) + name; }

std::optional<EndlessSave> refuse(const std::string& why) {
  qv::log("saved endless run refused: ", why, "; a new run starts");
  return std::nullopt;
}

}  // namespace

bool EndlessSave::resumable(const qv::Preferences& prefs, std::string_view slot) {
  return prefs.getInt(key(slot, kResumable)) == 1;
}

std::optional<EndlessSave> EndlessSave::read(const qv::Preferences& prefs, std::string_view slot, float wallX) {
  if (!resumable(prefs, slot)) return std::nullopt;
  EndlessSave run;
  const std::string seed = prefs.getString(key(slot, kSeed));
  const auto [end, error] = std::from_chars(seed.data(), seed.data() + seed.size(), run.seed);
  if (seed.empty() || error != std::errc() || end != seed.data() + seed.size()) return refuse("its seed is unreadable");
  run.day = prefs.getString(key(slot, kDay));
  run.turn = prefs.getInt(key(slot, kTurn));
  run.rows = prefs.getInt(key(slot, kRows));
  run.balls = prefs.getInt(key(slot, kBalls));
  run.score = prefs.getInt(key(slot, kScore));
  run.launchX = prefs.getFloat(key(slot, kLaunchX));
  run.continueUsed = prefs.getInt(key(slot, kContinueUsed)) == 1;
  if (run.turn < 1 || run.turn > kMostTurns || run.rows < 1 || run.rows > kMostTurns)
    return refuse("its turn or row count is out of range");
  if (run.balls < 1 || run.balls > SavedGame::kMaxBalls) return refuse("its ball count is out of range");
  if (run.score < 0 || run.score > SavedGame::kMaxScore) return refuse("its score is out of range");
  // A launch point off the board comes back to the middle, as in the level game's saved game.
  if (!std::isfinite(run.launchX) || std::fabs(run.launchX) > wallX) run.launchX = 0;
  std::string problem;
  auto codes = parseSavedLine(prefs.getString(key(slot, kCodes)), problem);
  if (!codes) return refuse("its code line: " + problem);
  auto values = parseSavedLine(prefs.getString(key(slot, kValues)), problem);
  if (!values) return refuse("its value line: " + problem);
  if (codes->size() != values->size() || codes->size() % layout::kColumns != 0)
    return refuse("its lines are not whole rows of equal length");
  run.codes = std::move(*codes);
  run.values = std::move(*values);
  return run;
}

void EndlessSave::write(qv::Preferences& prefs, std::string_view slot, std::string_view codesLine,
                        std::string_view valuesLine) const {
  prefs.setString(key(slot, kSeed), std::to_string(seed));
  prefs.setString(key(slot, kDay), day);
  prefs.setInt(key(slot, kTurn), turn);
  prefs.setInt(key(slot, kRows), rows);
  prefs.setInt(key(slot, kBalls), balls);
  prefs.setInt(key(slot, kScore), score);
  prefs.setFloat(key(slot, kLaunchX), launchX);
  prefs.setInt(key(slot, kContinueUsed), continueUsed ? 1 : 0);
  prefs.setString(key(slot, kCodes), codesLine);
  prefs.setString(key(slot, kValues), valuesLine);
}

void EndlessSave::setResumable(qv::Preferences& prefs, std::string_view slot, bool resumable) {
  prefs.setInt(key(slot, kResumable), resumable ? 1 : 0);
}
