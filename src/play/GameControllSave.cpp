// The saved game (the board of the last turn, kept in the preferences store), the pause button and
// quitting, the two places outside the turn cycle that credit a cleared level.

#include "play/GameControll.h"

#include "game/DataString.h"
#include "level/LevelText.h"
#include "level/Progress.h"
#include "level/SavedGame.h"
#include "level/SavedLine.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "screens/BackDeviceGame.h"
#include "screens/CheckGameEndFail.h"
#include "screens/ControlEndgame.h"
#include "sound/ControlSound.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr float kLaunchLineY = -5.445f;
constexpr int kStatusPause = 2;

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

// The win of a started level is credited as soon as its board is clear, even with balls still in flight.
void creditClearedLevel(GameControll& game) {
  if (!game.levelStarted || !game.levelCleared()) return;
  game.levelWon();
  ControlEndgame::SetEndGame();
}

}  // namespace

void GameControll::SaveGame() {
  qv::Preferences& prefs = engine().prefs();
  prefs.setInt(DataString::totalBallPlaying, totalBall);
  prefs.setInt(DataString::levelPlaying, levelPlaying);
  prefs.setInt(DataString::scorePlaying, score);
  prefs.setInt(DataString::maxScorePlaying, maxScore);
  prefs.setFloat(DataString::posXFirstBall, posBallFirst.x);
  prefs.setFloat(DataString::posYFirstBall, posBallFirst.y);
  prefs.setInt(DataString::levelSave, levelPlaying);
  prefs.setInt(DataString::continueUsed, CheckGameEndFail::checkWatchedVideos ? 1 : 0);
  const std::size_t cells = keysDim->size();
  strKey = savedLine(*keysDim, cells, slAdvance);
  strValue = savedLine(*valuesDim, cells, slAdvance);
  prefs.setString(DataString::key, strKey);
  prefs.setString(DataString::value, strValue);
  char check[9];
  std::snprintf(check, sizeof check, "%08x", static_cast<unsigned>(boardCheck(strKey, strValue)));
  qv::log("game saved: level ", levelPlaying, ", score ", score, ", balls ", totalBall, ", board ", check);
}

void GameControll::LoadGame() {
  SavedGameRules rules;
  rules.whyUnplayable = [this](int level) {
    const auto text = engine().assets().load("mapdata" + std::to_string(level));
    return qv::unplayableReason(level, text ? std::optional<std::string_view>(*text) : std::nullopt,
                                std::optional<std::string_view>(ballStarting_));
  };
  rules.startingBalls = [](int level) { return startBalls[static_cast<std::size_t>(level - 1)]; };
  rules.launchLineY = kLaunchLineY;
  rules.wallX = Xstart + 0.5f * (1 + Xspace);
  const SavedGame saved = SavedGame::Read(engine().prefs(), rules);
  if (saved.verdict != SavedGame::Verdict::resume) {
    levelPlaying =
        saved.verdict == SavedGame::Verdict::playSaved ? saved.level : Progress::UnlockedLevel(engine().prefs());
    newLevelStart();
    return;
  }

  playStartEffect();
  levelPlaying = saved.level;
  totalBall = saved.totalBall;
  CheckGameEndFail::checkWatchedVideos = saved.continueUsed;
  setStageLabel();
  setLaunchPoint(saved.launch);
  score = saved.score;
  star = 0;
  stopAllRoutines();
  LoadDataMapPlaying();
  GetPositionSpawnItem();
  SpawnItemFirst();
  CalculateMaxScore();
  SetStar();
  levelStarted = true;
}

void GameControll::ButtonPause() {
  ControlSound::player().PlaySoundButton();
  BackDeviceGame::status = kStatusPause;
  creditClearedLevel(*this);
  if (panelPause) panelPause->setActive(true);
  engine().time().setTimeScale(0);
}

void GameControll::onApplicationQuit() { creditClearedLevel(*this); }
