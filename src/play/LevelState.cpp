#include "play/LevelState.h"

#include "game/DataString.h"
#include "game/Layout.h"
#include "game/PlayState.h"
#include "level/LevelText.h"
#include "level/Progress.h"
#include "level/SavedGame.h"
#include "level/SavedLine.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "play/GameControll.h"
#include "services/RemoteSettingsHandler.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

std::string levelTextName(int level) { return "mapdata" + std::to_string(level); }

// A short fingerprint of the saved lines, so a log reader can tell which board a save wrote.
std::uint32_t boardCheck(const std::string& codes, const std::string& values) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  const auto mix = [&hash](const std::string& text) {
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  };
  mix(codes);
  mix(".");
  mix(values);
  return hash;
}

}  // namespace

void LevelState::readBallCounts() {
  ballStarting_ = game_.engine().assets().load("ball_starting").value_or("");
  GameControll::startBalls.clear();
  for (const auto& count : qv::parseBallCounts(ballStarting_)) GameControll::startBalls.push_back(count.value_or(0));
}

std::optional<std::string> LevelState::whyUnplayable(int level) const {
  const auto text = game_.engine().assets().load(levelTextName(level));
  return qv::unplayableReason(level, text ? std::optional<std::string_view>(*text) : std::nullopt,
                              std::optional<std::string_view>(ballStarting_));
}

int LevelState::playableLevel(int level) const {
  // No level past the last ball count can be played: a level beyond it (a damaged store, a progress
  // transfer) comes down in one step, so the search below never walks more than the shipped levels.
  const int lastCounted = static_cast<int>(GameControll::startBalls.size());
  if (level > lastCounted) {
    qv::log("level ", level, " cannot be played: the ball counts end at level ", lastCounted);
    level = lastCounted;
  }
  for (int candidate = level; candidate >= 1; --candidate) {
    const auto reason = whyUnplayable(candidate);
    if (!reason) return candidate;
    qv::log("level ", candidate, " cannot be played: ", *reason);
  }
  return 0;
}

std::int32_t LevelState::freshBallCount() const {
  // The remote bonus comes with a fresh start only: a resumed game's saved count already holds it.
  // A huge bonus must not wrap the ball count round to a negative volley.
  const int level = GameControll::levelPlaying;
  const std::int64_t starting = level >= 1 ? GameControll::startBalls[static_cast<std::size_t>(level - 1)] : 0;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(starting + RemoteSettingsHandler::current().ball_bonus, 0,
                                                            std::numeric_limits<std::int32_t>::max()));
}

void LevelState::readLevelText() {
  const std::string text = game_.engine().assets().load(levelTextName(GameControll::levelPlaying)).value_or("");
  const auto parts = qv::splitLevelText(text);
  valueData.assign(std::max<std::size_t>(parts.size(), 2), std::string());
  for (std::size_t i = 0; i < parts.size(); ++i) valueData[i] = std::string(parts[i]);
  readKeys();
  readValues();
}

void LevelState::readSavedCells() {
  const qv::Preferences& prefs = game_.engine().prefs();
  valueData.assign(2, std::string());
  valueData[0] = prefs.getString(DataString::key);
  valueData[1] = prefs.getString(DataString::value);
  readKeys();
  readValues();
}

void LevelState::readKeys() {
  *keys = qv::parseCellLine(valueData[0]);
  totalBricks = qv::totalBricksOf(*keys);
  GameControll::keysDim = keys;
}

void LevelState::readValues() {
  *values = qv::parseCellLine(valueData.size() > 1 ? valueData[1] : std::string());
  GameControll::valuesDim = values;
}

void LevelState::lookForBlocks() {
  const auto& codes = *GameControll::keysDim;
  checkKey = std::any_of(codes.begin(), codes.end(), qv::isBlockCode);
}

void LevelState::creditWin() {
  qv::Preferences& prefs = game_.engine().prefs();
  if (GameControll::levelPlaying >= Progress::unlockedLevel(prefs))
    prefs.setInt(DataString::levelUnlock, GameControll::levelPlaying + 1);
  prefs.setInt(DataString::playing, 0);
}

void LevelState::save() {
  qv::Preferences& prefs = game_.engine().prefs();
  const int level = GameControll::levelPlaying;
  prefs.setInt(DataString::totalBallPlaying, GameControll::totalBall);
  prefs.setInt(DataString::levelPlaying, level);
  prefs.setInt(DataString::scorePlaying, game_.score);
  prefs.setInt(DataString::maxScorePlaying, game_.maxScore);
  prefs.setFloat(DataString::posXFirstBall, game_.posBallFirst.x);
  prefs.setFloat(DataString::posYFirstBall, game_.posBallFirst.y);
  prefs.setInt(DataString::levelSave, level);
  prefs.setInt(DataString::continueUsed, playState.checkWatchedVideos ? 1 : 0);
  const std::size_t cells = GameControll::keysDim->size();
  strKey = savedLine(*GameControll::keysDim, cells, game_.slAdvance);
  strValue = savedLine(*GameControll::valuesDim, cells, game_.slAdvance);
  prefs.setString(DataString::key, strKey);
  prefs.setString(DataString::value, strValue);
  char check[9];
  std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(boardCheck(strKey, strValue)));
  qv::logDetail("game saved: level ", level, ", score ", game_.score, ", balls ", GameControll::totalBall, ", board ",
                check);
}

SavedGame LevelState::readSaved() const {
  SavedGameRules rules;
  rules.whyUnplayable = [this](int level) { return whyUnplayable(level); };
  rules.startingBalls = [](int level) { return GameControll::startBalls[static_cast<std::size_t>(level - 1)]; };
  rules.launchLineY = layout::kLaunchLineY;
  rules.wallX = game_.Xstart + 0.5f * (1 + game_.Xspace);
  return SavedGame::read(game_.engine().prefs(), rules);
}
