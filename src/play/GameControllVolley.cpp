// The volley: one ball per physics step along the aim, the gathering point, and the speed-up chain.

#include "play/GameControll.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/WorldText.h"
#include "play/BallControll.h"
#include "pools/ObjectPoolerManager.h"

#include <charconv>

namespace {

constexpr float kLaunchInterval = 0.08f;
constexpr int kFirstDoublingBelow = 10;
constexpr int kSecondDoublingBelow = 5;
constexpr float kLookAgain = 1.0f;
constexpr float kBeforeFirstDoubling = 3.0f;
constexpr float kBeforeSecondDoubling = 5.0f;

}  // namespace

// Looks once per physics step and launches at most one ball each time, when more than 0.08 s have
// passed since the last launch. Clearing `shotBall` from outside ends the loop at its next look.
qv::Routine GameControll::ShootBall() {
  while (shotBall) {
    if (ballShooted < totalBallNow) {
      const float now = static_cast<float>(engine().time().time());
      ObjectPooler* pool = ObjectPoolerManager::Instance ? ObjectPoolerManager::Instance->ballPooler : nullptr;
      if (now - previousTime > kLaunchInterval && pool) {
        qv::SceneObject* ball = pool->GetPooledObject();
        ball->transform().setPosition({posSpawnBall.x, posSpawnBall.y, 0});
        // Position and the shared direction are set before the ball is activated, so code that
        // runs on activation finds them ready.
        BallControll::direction = direction;
        ball->setActive(true);
        ++ballShooted;
        previousTime = now;
      }
      if (ballShooted == totalBallNow) {
        shotBall = false;
        if (ballImageStart) ballImageStart->setActive(false);
      }
    }
    co_await qv::NextPhysicsStep{};
  }
}

void GameControll::SetPosBallFirst(qv::Vec2 pos) {
  posBallFirst = pos;
  if (!ballImageEnd) return;
  ballImageEnd->transform().setPosition({pos.x, pos.y, 0});
  ballImageEnd->setActive(true);
}

void GameControll::SetTextBall() {
  if (!txtSllBallEnd) return;
  // For a 32-bit count at most 11 characters follow the "x", so 16 are enough; a count of 25 gives
  // "x25".
  char text[16] = "x";
  const auto end = std::to_chars(text + 1, text + sizeof text, BallControll::ballEndShow).ptr;
  txtSllBallEnd->setText(std::string_view(text, static_cast<std::size_t>(end - text)));
}

// Refills one shared buffer, cleared first so balls from an earlier look are not counted again.
int GameControll::ballsInPlay() {
  ballsScratch_.clear();
  engine().findWithTag("ball", ballsScratch_);
  return static_cast<int>(ballsScratch_.size());
}

// Each look that finds too many balls waits a second and looks again.
qv::Routine GameControll::Duplicated(float time) {
  for (float wait = time;; wait = kLookAgain) {
    co_await qv::WaitSeconds{wait};
    // The turn may have ended during the wait; leaving here keeps the speed-up from reaching the
    // next one.
    if (ballEnd) co_return;
    if (ballsInPlay() < kFirstDoublingBelow) break;
  }
  startRoutine(DuplicatedReally(kBeforeFirstDoubling));
}

// Sets the factor to 2 after its wait and hands over to the second stage, which waits for fewer
// than 5 balls and then sets it to 4.
qv::Routine GameControll::DuplicatedReally(float time) {
  co_await qv::WaitSeconds{time};
  if (ballEnd) co_return;
  eventX2.raise();
  if (x2) x2->setActive(true);
  BallControll::duplicate = 2;
  startRoutine(Duplicated2(kBeforeSecondDoubling));
}

qv::Routine GameControll::Duplicated2(float time) {
  for (float wait = time;; wait = kLookAgain) {
    co_await qv::WaitSeconds{wait};
    if (ballEnd) co_return;
    if (ballsInPlay() < kSecondDoublingBelow) break;
  }
  eventX2.raise();
  if (x2) x2->setActive(true);
  BallControll::duplicate = 4;
}
