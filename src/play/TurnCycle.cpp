#include "play/TurnCycle.h"

#include "game/BackStatus.h"
#include "game/DataString.h"
#include "game/PlayState.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Slider.h"
#include "play/Board.h"
#include "play/BoardMotion.h"
#include "play/GameControll.h"
#include "play/LevelState.h"

namespace {

constexpr float kAdvancePause = 0.3f;
constexpr float kAdvanceSpeed = 3.0f;
constexpr float kLiftPause = 0.5f;
constexpr float kLiftSpeed = 4.5f;
constexpr int kLiftRows = 4;
constexpr float kSliderRest = 0.5f;

void ask(BoardMotion* motion, BoardMotion::Move move) {
  if (motion) motion->ask(move);
}

bool reached(qv::Vec2 a, qv::Vec2 b) { return (a - b).length() < 0.00001f; }

// One frame's move of the board container towards `target`, at most `maxStep` world units.
void moveTowards(qv::Transform& board, qv::Vec2 target, float maxStep) {
  const qv::Vec2 from = board.position().xy();
  const qv::Vec2 delta = target - from;
  const float distance = delta.length();
  const qv::Vec2 to = distance <= maxStep ? target : from + delta * (maxStep / distance);
  board.setPosition({to.x, to.y, 0});
}

}  // namespace

void TurnCycle::end() {
  GameControll& g = game_;
  if (g.groupBallComeBack) g.groupBallComeBack->setActive(false);
  if (g.groupShootBall) g.groupShootBall->setActive(true);
  g.ballEnd = true;
  if (g.slider) g.slider->setValue(kSliderRest);
  if (g.x2) g.x2->setActive(false);  // the speed-up lasts one volley
  g.stopAllRoutines();
  g.startRoutine(decide());
}

qv::Routine TurnCycle::decide() {
  // An endless board never counts as cleared: the next row comes all the same.
  if (!playState.mode.endless() && board_.cleared()) {
    win();
  } else {
    ask(game_.boardMotion, BoardMotion::Move::advance);
  }
  co_return;
}

qv::Routine TurnCycle::advance() {
  GameControll& g = game_;
  if (!g.ObjectPooling) co_return;
  // Each move runs to its end before the next starts: the board stands on a slot, the target is the next.
  const qv::Vec2 target = g.ObjectPooling->position().xy() - board_.vectorUnit;
  co_await qv::WaitSeconds{kAdvancePause};
  while (!reached(g.ObjectPooling->position().xy(), target)) {
    moveTowards(*g.ObjectPooling, target, kAdvanceSpeed * g.engine().time().deltaTime());
    co_await qv::NextFrame{};
  }
  ++board_.slAdvance;
  openAimingAtRest();
  if (playState.mode.endless()) g.endlessRun().nextTurn();
  board_.bringInTopRow();
  g.SaveGame();
  if (playState.mode.endless()) {
    // The next turn is open whatever is left on the board.
  } else if (board_.cleared()) {
    win();
  } else if (board_.hits.empty()) {
    ask(g.boardMotion, BoardMotion::Move::advance);  // nothing on the board yet, but blocks are still to come
  }
  if (g.boardMotion) g.boardMotion->moveEnded();
}

void TurnCycle::openAimingAtRest() {
  // A volley fired while the board moved is still in flight: its own end reopens aiming.
  if (game_.ballEnd && !(game_.boardMotion && game_.boardMotion->waiting())) endTurn = true;
}

void TurnCycle::win() {
  level_.creditWin();
  playState.win = true;
  playState.gameBackStatus = gameBack::kLevelEnding;
  if (game_.panelEndgame) game_.panelEndgame->setActive(true);
}

void TurnCycle::continueAfterVideo() {
  GameControll& g = game_;
  if (g.panelEndgame) g.panelEndgame->setActive(false);
  if (g.panelContinue) g.panelContinue->setActive(false);
  if (g.dangreous) g.dangreous->setActive(false);
  g.shotBall = false;
  playState.checkWatchedVideos = true;
  // A pause pressed in the frame the offer opened is still up under it: the back key goes back to the pause.
  playState.gameBackStatus = g.panelPause && g.panelPause->activeSelf() ? gameBack::kPaused : gameBack::kPlaying;
  endTurn = false;  // until the board has risen: a shot would meet it moving
  ask(g.boardMotion, BoardMotion::Move::lift);
}

qv::Routine TurnCycle::lift() {
  GameControll& g = game_;
  if (!g.ObjectPooling) co_return;
  const qv::Vec2 target = g.ObjectPooling->position().xy() + board_.vectorUnit * static_cast<float>(kLiftRows);
  co_await qv::WaitSeconds{kLiftPause};
  for (;;) {
    moveTowards(*g.ObjectPooling, target, kLiftSpeed * g.engine().time().deltaTime());
    if (reached(g.ObjectPooling->position().xy(), target)) break;
    co_await qv::NextFrame{};
  }
  // `loaded` stays: the lifted rows are still on the board and come back down with the advances.
  board_.slAdvance -= kLiftRows;
  if (g.dangreous && g.dangreous->parent()) g.dangreous->parent()->setActive(true);
  if (playState.mode.endless()) {
    g.endlessRun().continued();
  } else {
    g.engine().prefs().setInt(DataString::playing, 1);
  }
  g.SaveGame();
  openAimingAtRest();
  if (g.boardMotion) g.boardMotion->moveEnded();
}

void TurnCycle::declineContinue() {
  playState.win = false;
  if (game_.panelEndgame) game_.panelEndgame->setActive(true);
  if (game_.dangreous) game_.dangreous->setActive(false);
}
