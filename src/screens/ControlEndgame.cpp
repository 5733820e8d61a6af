#include "screens/ControlEndgame.h"

#include "game/BackStatus.h"
#include "game/PlayState.h"
#include "game/Scenes.h"
#include "level/Progress.h"
#include "level/ShippedLevels.h"
#include "pieces/CameraShake.h"
#include "pieces/EffectStar.h"
#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Animator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "play/WinCredit.h"
#include "pools/ObjectPoolerManager.h"
#include "screens/BackDeviceGame.h"
#include "screens/EndlessPanel.h"
#include "services/Analytics.h"
#include "services/MoreAppController.h"
#include "sound/ControlSound.h"

bool ControlEndgame::openLevelMap = false;

namespace {

qv::ResetOnNewRun resetOpenLevelMap{[] { ControlEndgame::openLevelMap = false; }};

constexpr float kStarInterval = 0.5f;
constexpr float kPerfectShake = 0.8f;

}  // namespace

void ControlEndgame::SetEndGame() {
  if (GameControll::instane) recordStarsAndReport(*GameControll::instane);
}

void ControlEndgame::onEnabled() {
  leaving_ = false;
  MoreAppController::HideSmartMoreApp();  // the promotion never covers the panel the back key answers
  BackDeviceGame::status = gameBack::kEndPanel;
  GameControll* game = GameControll::instane;
  if (playState.mode.endless() && game) {
    showRunEnd(*this, *game);
    return;
  }
  if (runFigure) runFigure->object().setActive(false);
  if (win) {
    ControlSound::player().PlaySoundWin();
    if (imgStatus) imgStatus->setSprite(spriteComplete);
    // After the last level there is no next one to offer: the panel closes the game's run of levels.
    const bool lastLevel = GameControll::levelPlaying >= ShippedLevels::count(engine().assets());
    // A board cleared by one volley gets its own headline and a jolt.
    const bool oneVolley = game && game->volleysThisAttempt == 1;
    if (oneVolley) CameraShake::kick(kPerfectShake);
    if (txtStatus) txtStatus->setText(lastLevel ? "ALL CLEARED!" : oneVolley ? "PERFECT CLEAR!" : "LEVEL COMPLETE!");
    if (butNext) butNext->setActive(!lastLevel);
    if (butLevelMap) butLevelMap->setActive(lastLevel);
    if (butReplay) butReplay->setActive(false);
    if (animStatus) animStatus->setEnabled(true);
    // Every win lights its own stars; a win without a star lights none.
    unitStar = game ? game->star : 0;
    startRoutine(AnimStar());
    if (game) {
      recordStarsAndReport(*game);
    } else {
      reportWinOnce();
    }
  } else {
    ControlSound::player().PlaySoundEndGameFail();
    if (imgStatus) imgStatus->setSprite(spriteFail);
    if (txtStatus) txtStatus->setText("LEVEL FAILED");
    if (butNext) butNext->setActive(false);
    if (butLevelMap) butLevelMap->setActive(false);
    if (butReplay) butReplay->setActive(true);
    if (animStatus) {
      animStatus->setEnabled(false);
      animStatus->transform().setLocalScale({1, 1, 1});  // the pose a win left behind
    }
    Analytics::logEvent("game_lose");
    Analytics::logEventLevel("game_lose_level", GameControll::levelPlaying);
  }
  const bool everyLevel = win && butLevelMap && butLevelMap->activeSelf();
  if (txtStage)
    txtStage->setText(everyLevel ? "Every stage is yours" : "Stage - " + std::to_string(GameControll::levelPlaying));
  showScores(game);
}

void ControlEndgame::showScores(const GameControll* game) {
  const int score = game ? game->score : 0;
  if (txtScore) txtScore->setText("SCORE " + std::to_string(score));
  qv::Preferences& prefs = engine().prefs();
  const int level = GameControll::levelPlaying;
  const int best = Progress::bestScore(prefs, level);
  if (bestLine) {
    // A level never won has no best to show beside a loss.
    bestLine->object().setActive(win || best > 0);
    const bool beaten = win && score > best;
    bestLine->setText(beaten ? "NEW BEST!" : "BEST " + std::to_string(best));
    bestLine->setColor(beaten ? ControlEndgame::kMetColor : ControlEndgame::kUnmetColor);
  }
  if (win) Progress::recordScore(prefs, level, score);
  for (int stars = 1; stars <= static_cast<int>(starScores.size()); ++stars) {
    qv::UiLabel* label = starScores[static_cast<std::size_t>(stars - 1)];
    if (!label) continue;
    label->object().setActive(win && game);
    if (!win || !game) continue;
    const std::int32_t needed = game->starThreshold(stars);
    label->setText(std::to_string(needed));
    label->setColor(score >= needed ? ControlEndgame::kMetColor : ControlEndgame::kUnmetColor);
  }
}

// Each wait comes before its star: with unitStar 2 the stars light at about 0.5 and 1 second. The
// count is capped by the size of effectStar, and an empty slot still takes its half second.
qv::Routine ControlEndgame::AnimStar() {
  for (int i = 0; i < unitStar && i < static_cast<int>(effectStar.size()); ++i) {
    co_await qv::WaitSeconds{kStarInterval};
    if (effectStar[static_cast<std::size_t>(i)]) effectStar[static_cast<std::size_t>(i)]->Win();
  }
}

void ControlEndgame::clearBoard() {
  // The level is left: until the next one starts, a quit has nothing to credit.
  if (GameControll::instane) GameControll::instane->levelStarted = false;
  if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance) {
    pools->transform().setPosition({0, 0, 0});
    pools->OffAllObject();
  }
}

void ControlEndgame::ButtonNext() {
  if (leaving_) return;
  leaving_ = true;
  ControlSound::player().PlaySoundButton();
  clearBoard();
  ++GameControll::levelPlaying;
  // Past the last level there is no ball count: the start falls back to the last level and its balls.
  const auto next = static_cast<std::size_t>(GameControll::levelPlaying - 1);
  if (next < GameControll::startBalls.size()) GameControll::totalBall = GameControll::startBalls[next];
  startRoutine(CallNewLevel(0));
}

void ControlEndgame::ButtonRetry() {
  if (leaving_) return;
  leaving_ = true;
  ControlSound::player().PlaySoundButton();
  clearBoard();
  const auto same = static_cast<std::size_t>(GameControll::levelPlaying - 1);
  if (same < GameControll::startBalls.size()) GameControll::totalBall = GameControll::startBalls[same];
  startRoutine(CallNewLevel(0));
}

void ControlEndgame::ButtonClose() {
  if (leaving_) return;
  leaving_ = true;
  ControlSound::player().PlaySoundButton();
  clearBoard();
  startRoutine(CallSceneMenu(0));
}

void ControlEndgame::buttonLevelMap() {
  if (leaving_) return;
  openLevelMap = true;
  ButtonClose();
}

qv::Routine ControlEndgame::CallNewLevel(float delay) {
  if (delay > 0) {
    co_await qv::WaitSeconds{delay};
  } else {
    co_await qv::NextFrame{};
  }
  if (GameControll::instane) GameControll::instane->StartPlay();
  BackDeviceGame::status = gameBack::kPlaying;  // play goes on, so the back key pauses again
  object().setActive(false);
}

qv::Routine ControlEndgame::CallSceneMenu(float delay) {
  if (delay > 0) {
    co_await qv::WaitSeconds{delay};
  } else {
    co_await qv::NextFrame{};
  }
  engine().loadScene(sceneId::kMenu);
}
