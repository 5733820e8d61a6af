#include "play/Volley.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/WorldText.h"
#include "play/BallControll.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "sound/ControlSound.h"

#include <charconv>
#include <string>

namespace {

constexpr float kLaunchInterval = 0.08f;
constexpr int kFirstDoublingBelow = 10;
constexpr int kSecondDoublingBelow = 5;
constexpr float kLookAgain = 1.0f;
constexpr float kSpeedUpFirstLook = 3.0f;
constexpr float kBeforeFirstDoubling = 3.0f;
constexpr float kBeforeSecondDoubling = 5.0f;

qv::Vec3 at(qv::Vec2 p) { return {p.x, p.y, 0}; }

}  // namespace

void Volley::setLaunchPoint(qv::Vec2 launch) {
  posBallFirst = launch;
  BallControll::posEnd = launch;
  if (game_.ballImageStart) {
    game_.ballImageStart->transform().setPosition(at(launch));
    game_.ballImageStart->setActive(true);
  }
  showLaunchCount();
  if (game_.ballImageEnd) game_.ballImageEnd->setActive(false);
}

void Volley::showLaunchCount() {
  if (!game_.txtSllBallStart) return;
  game_.txtSllBallStart->setText("x" + std::to_string(GameControll::totalBall));
  game_.txtSllBallStart->object().setActive(true);
}

void Volley::fire() {
  GameControll& g = game_;
  if (!g.endTurn) return;  // the turn closed under the finger: its release fires nothing
  g.endTurn = false;
  ++volleysThisAttempt;
  if (g.groupBallComeBack) g.groupBallComeBack->setActive(true);
  if (g.groupShootBall) g.groupShootBall->setActive(false);
  if (g.txtSllBallStart) g.txtSllBallStart->object().setActive(false);
  if (g.dangreous) g.dangreous->setActive(false);
  g.startRoutine(watchForSpeedUp(kSpeedUpFirstLook));

  totalBallNow = GameControll::totalBall;
  posSpawnBall = posBallFirst;
  previousTime = static_cast<float>(g.engine().time().time());
  ballShooted = 0;
  ballEnd = false;
  BallControll::ballEnd = 0;
  BallControll::ballEndShow = 0;
  shotBall = true;
  g.startRoutine(launchBalls());
}

qv::Routine Volley::launchBalls() {
  GameControll& g = game_;
  while (shotBall) {
    if (ballShooted < totalBallNow) {
      const float now = static_cast<float>(g.engine().time().time());
      ObjectPooler* pool = ObjectPoolerManager::Instance ? ObjectPoolerManager::Instance->ballPooler : nullptr;
      if (now - previousTime > kLaunchInterval && pool) {
        qv::SceneObject* ball = pool->GetPooledObject();
        ball->transform().setPosition(at(posSpawnBall));
        BallControll::direction = g.direction;
        ball->setActive(true);
        ++ballShooted;
        previousTime = now;
      }
      if (ballShooted == totalBallNow) {
        shotBall = false;
        if (g.ballImageStart) g.ballImageStart->setActive(false);
      }
    }
    co_await qv::NextPhysicsStep{};
  }
}

int Volley::ballsInPlay() {
  ballsScratch_.clear();
  game_.engine().findWithTag("ball", ballsScratch_);
  return static_cast<int>(ballsScratch_.size());
}

// Each look that finds too many balls waits a second and looks again.
qv::Routine Volley::watchForSpeedUp(float wait) {
  for (;; wait = kLookAgain) {
    co_await qv::WaitSeconds{wait};
    if (ballEnd) co_return;
    if (ballsInPlay() < kFirstDoublingBelow) break;
  }
  game_.startRoutine(doubleSpeed(kBeforeFirstDoubling));
}

qv::Routine Volley::doubleSpeed(float wait) {
  co_await qv::WaitSeconds{wait};
  if (ballEnd) co_return;
  GameControll::eventX2.raise();
  if (game_.x2) game_.x2->setActive(true);
  BallControll::duplicate = 2;
  game_.startRoutine(doubleSpeedAgain(kBeforeSecondDoubling));
}

qv::Routine Volley::doubleSpeedAgain(float wait) {
  for (;; wait = kLookAgain) {
    co_await qv::WaitSeconds{wait};
    if (ballEnd) co_return;
    if (ballsInPlay() < kSecondDoublingBelow) break;
  }
  GameControll::eventX2.raise();
  if (game_.x2) game_.x2->setActive(true);
  BallControll::duplicate = 4;
}

void Volley::setGatheringPoint(qv::Vec2 pos) {
  posBallFirst = pos;
  if (!game_.ballImageEnd) return;
  game_.ballImageEnd->transform().setPosition(at(pos));
  game_.ballImageEnd->setActive(true);
}

void Volley::showHomeCount() {
  if (!game_.txtSllBallEnd) return;
  char text[16] = "x";
  const auto end = std::to_chars(text + 1, text + sizeof text, BallControll::ballEndShow).ptr;
  game_.txtSllBallEnd->setText(std::string_view(text, static_cast<std::size_t>(end - text)));
}

void Volley::recall() {
  GameControll& g = game_;
  ControlSound::player().PlaySoundButton();
  shotBall = false;
  if (g.ballImageEnd) {
    g.ballImageEnd->transform().setPosition(at(BallControll::posEnd));
    g.ballImageEnd->setActive(true);
  }
  if (g.txtSllBallEnd) g.txtSllBallEnd->object().setActive(true);
  if (g.ballImageStart) g.ballImageStart->setActive(false);
  g.stopAllRoutines();
  // Counted here, once: the first recalled ball counts itself home before it arrives, and the label must not.
  BallControll::ballEndShow = GameControll::totalBall - ballShooted + BallControll::ballEnd;
  GameControll::eventBallComeBack.raise();
  // A ball already at the gathering point ends the turn inside the raise; a watcher started after that would
  // outlive the turn and end the next volley's.
  if (!ballEnd) g.startRoutine(BallControll::CheckEndTurn());
}
