// The turn cycle: the end of a turn, the board advance, the win, the recall and the continue lift.

#include "play/GameControll.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Slider.h"
#include "play/BallControll.h"
#include "play/BoardMotion.h"
#include "screens/BackDeviceGame.h"
#include "screens/CheckGameEndFail.h"
#include "screens/ControlEndgame.h"
#include "sound/ControlSound.h"

namespace {

constexpr float kAdvancePause = 0.3f;
constexpr float kAdvanceSpeed = 3.0f;
constexpr float kLiftPause = 0.5f;
constexpr float kLiftSpeed = 4.5f;
constexpr int kLiftRows = 4;
constexpr float kSliderRest = 0.5f;
constexpr int kStatusLevelEnding = 10;
constexpr int kStatusPlaying = 0;
constexpr int kStatusPaused = 2;

void ask(BoardMotion* motion, BoardMotion::Move move) {
  if (motion) motion->ask(move);
}

// The tolerance only absorbs rounding: moveTowards puts the board on the target itself in its last
// step, so the loops that test this do end.
bool reached(qv::Vec2 a, qv::Vec2 b) { return (a - b).length() < 0.00001f; }

// One frame's move of the board container towards `target`, at most `maxStep` world units.
void moveTowards(qv::Transform& board, qv::Vec2 target, float maxStep) {
  const qv::Vec2 from = board.position().xy();
  const qv::Vec2 delta = target - from;
  const float distance = delta.length();
  // The last step lands on the target instead of passing it: at 3 units a second and a 0.02 s
  // frame the step is 0.06, so a remaining 0.05 is taken whole. A distance of zero takes the same
  // branch, which keeps it out of the division.
  const qv::Vec2 to = distance <= maxStep ? target : from + delta * (maxStep / distance);
  board.setPosition({to.x, to.y, 0});
}

}  // namespace

void GameControll::EndTurn() {
  if (groupBallComeBack) groupBallComeBack->setActive(false);
  if (groupShootBall) groupShootBall->setActive(true);
  ballEnd = true;
  if (slider) slider->setValue(kSliderRest);
  if (x2) x2->setActive(false);  // the speed-up lasts one volley
  // Has to come before the new routine starts, or it would stop that one too. It also drops a
  // speed-up wait left over from this volley.
  stopAllRoutines();
  startRoutine(EndTurnWait());
}

qv::Routine GameControll::EndTurnWait() {
  if (levelCleared()) {
    win();
  } else {
    ask(boardMotion, BoardMotion::Move::advance);
  }
  co_return;
}

qv::Routine GameControll::AdvanceBoard() {
  if (!ObjectPooling) co_return;
  // Each move runs to its end before the next starts: the board stands on a slot, the target is the next.
  const qv::Vec2 target = ObjectPooling->position().xy() - vectorUnit;
  co_await qv::WaitSeconds{kAdvancePause};
  while (!reached(ObjectPooling->position().xy(), target)) {
    moveTowards(*ObjectPooling, target, kAdvanceSpeed * engine().time().deltaTime());
    co_await qv::NextFrame{};
  }
  ++slAdvance;
  openAimingAtRest();
  spawnNextRow();
  SaveGame();
  if (levelCleared()) {
    win();
  } else if (hits.empty()) {
    ask(boardMotion, BoardMotion::Move::advance);  // nothing on the board yet, but blocks are still to come
  }
  if (boardMotion) boardMotion->moveEnded();
}

void GameControll::openAimingAtRest() {
  // A volley fired while the board moved is still in flight: its own end reopens aiming.
  if (ballEnd && !(boardMotion && boardMotion->waiting())) endTurn = true;
}

void GameControll::win() {
  levelWon();
  ControlEndgame::win = true;
  BackDeviceGame::status = kStatusLevelEnding;
  if (panelEndgame) panelEndgame->setActive(true);
}

void GameControll::ButtonBallComeBack() {
  ControlSound::player().PlaySoundButton();
  shotBall = false;
  if (ballImageEnd) {
    ballImageEnd->transform().setPosition({BallControll::posEnd.x, BallControll::posEnd.y, 0});
    ballImageEnd->setActive(true);
  }
  if (txtSllBallEnd) txtSllBallEnd->object().setActive(true);
  if (ballImageStart) ballImageStart->setActive(false);
  stopAllRoutines();
  // Counted here, once: the first recalled ball counts itself home before it arrives, and the label must not.
  BallControll::ballEndShow = totalBall - ballShooted + BallControll::ballEnd;
  eventBallComeBack.raise();
  // A ball already at the gathering point ends the turn inside the raise; a watcher started after that would
  // outlive the turn and end the next volley's.
  if (!ballEnd) startRoutine(BallControll::CheckEndTurn());
}

void GameControll::FinishAds() {
  if (panelEndgame) panelEndgame->setActive(false);
  if (panelContinue) panelContinue->setActive(false);
  if (dangreous) dangreous->setActive(false);
  shotBall = false;
  CheckGameEndFail::checkWatchedVideos = true;
  // A pause pressed in the frame the offer opened is still up under it: the back key goes back to the pause.
  BackDeviceGame::status = panelPause && panelPause->activeSelf() ? kStatusPaused : kStatusPlaying;
  endTurn = false;  // until the board has risen: a shot would meet it moving
  ask(boardMotion, BoardMotion::Move::lift);
}

qv::Routine GameControll::ObjectMoveUp() {
  if (!ObjectPooling) co_return;
  const qv::Vec2 target = ObjectPooling->position().xy() + vectorUnit * static_cast<float>(kLiftRows);
  co_await qv::WaitSeconds{kLiftPause};
  for (;;) {
    moveTowards(*ObjectPooling, target, kLiftSpeed * engine().time().deltaTime());
    if (reached(ObjectPooling->position().xy(), target)) break;
    co_await qv::NextFrame{};
  }
  // `loaded` stays: the lifted rows are still on the board and come back down with the advances.
  slAdvance -= kLiftRows;
  if (dangreous && dangreous->parent()) dangreous->parent()->setActive(true);
  engine().prefs().setInt("j", 1);
  SaveGame();
  openAimingAtRest();
  if (boardMotion) boardMotion->moveEnded();
}

void GameControll::SkipAds() {
  ControlEndgame::win = false;
  if (panelEndgame) panelEndgame->setActive(true);
  if (dangreous) dangreous->setActive(false);
}
