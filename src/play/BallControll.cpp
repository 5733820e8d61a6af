#include "play/BallControll.h"

#include "game/Layers.h"
#include "game/Layout.h"
#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "play/GameControll.h"

qv::Vec2 BallControll::direction;
int BallControll::ballEnd = 0;
qv::Vec2 BallControll::posEnd;
int BallControll::duplicate = 1;

namespace {

qv::ResetOnNewRun resetBalls{[] {
  BallControll::direction = {};
  BallControll::ballEnd = 0;
  BallControll::posEnd = {};
  BallControll::duplicate = 1;
}};

constexpr float kGlideSpeed = 20.0f;
constexpr int kNudgeEvery = 5;
constexpr float kStallSpeed = 0.5f;

qv::Vec2 moveTowards(qv::Vec2 from, qv::Vec2 to, float maxStep) {
  const qv::Vec2 delta = to - from;
  const float distance = delta.length();
  // Returning `to` itself, not a rounded sum, lets MoveEnd detect arrival with an exact
  // comparison.
  if (distance <= maxStep || distance == 0) return to;
  return from + delta * (maxStep / distance);
}

}  // namespace

void BallControll::onEnabled() {
  end = false;
  // A recall switches the collider off, so a reused ball needs it back on.
  if (circleBox) circleBox->setEnabled(true);
  touch = 0;
  if (rgb) {
    rgb->wakeUp();
    rgb->setVelocity(direction * force * static_cast<float>(duplicate));
  }
  x2Token_ = GameControll::eventX2.subscribe([this] { IncreaVelocity(); });
  comeBackToken_ = GameControll::eventBallComeBack.subscribe([this] { BallComeBack(); });
}

void BallControll::onDisabled() { unsubscribe(); }

void BallControll::unsubscribe() {
  if (x2Token_) GameControll::eventX2.unsubscribe(x2Token_);
  if (comeBackToken_) GameControll::eventBallComeBack.unsubscribe(comeBackToken_);
  x2Token_ = comeBackToken_ = 0;
}

void BallControll::IncreaVelocity() {
  if (rgb) rgb->setVelocity(rgb->velocity() * 2.0f);
}

void BallControll::onContactBegin(const qv::Contact& contact) {
  ++touch;
  if (touch % kNudgeEvery == 0) nudge();
  if (contact.otherObject().tag() != "bottom") return;
  if (rgb) rgb->sleep();
  if (ballEnd == 0) {
    posEnd = {transform().position().x, layout::kLaunchLineY};
    if (GameControll* game = GameControll::instane) game->SetPosBallFirst(posEnd);
    arrive();
  } else {
    end = true;
    glideHome();
  }
}

void BallControll::nudge() {
  if (!rgb) return;
  const qv::Vec2 v = rgb->velocity();
  qv::Vec2 next = v;
  // In this order, each from the velocity as read: a vertical fix overwrites a horizontal one.
  if (0 <= v.x && v.x < kStallSpeed) next = {1, v.y};
  // An exact 0 passes both tests and ends as -1: (0, 9) becomes (-1, 9), while (0.2, 9) becomes
  // (1, 9).
  if (-kStallSpeed < v.x && v.x <= 0) next = {-1, v.y};
  if (0 <= v.y && v.y < kStallSpeed) next = {v.x, 1};
  if (-kStallSpeed < v.y && v.y <= 0) next = {v.x, -1};
  rgb->setVelocity(next);
}

void BallControll::onTriggerEnter(qv::Collider& other) {
  if (other.object().layer() != layers::kRotator || !rgb) return;
  rgb->setVelocity({0, 0});
  qv::Random& random = engine().random();
  const int r = random.range(0, 5);
  const float x = r <= 2 ? random.range(-35.0f, -25.0f) : random.range(25.0f, 35.0f);
  const float y = random.range(25.0f, 35.0f);
  rgb->setVelocity({x, y});
}

void BallControll::BallComeBack() {
  if (circleBox) circleBox->setEnabled(false);
  if (rgb) rgb->sleep();
  end = true;
  if (ballEnd == 0) {
    ballEnd = 1;
    if (GameControll* game = GameControll::instane) game->SetPosBallFirst(posEnd);
  }
  if (isActiveAndEnabled()) glideHome();
}

void BallControll::glideHome() {
  // One glide per ball: a ball already gliding when the recall comes keeps its pace.
  if (!engine().routines().isRunning(glide_)) glide_ = startRoutine(MoveEnd());
}

qv::Routine BallControll::MoveEnd() {
  while (end) {
    const qv::Vec2 at = moveTowards(transform().position().xy(), posEnd, kGlideSpeed * engine().time().deltaTime());
    if (rgb) {
      rgb->setPosition(at);
    } else {
      transform().setPosition({at.x, at.y, 0});
    }
    if (at == posEnd) {
      arrive();
      co_return;
    }
    co_await qv::NextFrame{};
  }
}

void BallControll::arrive() {
  ++ballEndShow;
  ++ballEnd;
  if (GameControll* game = GameControll::instane) game->SetTextBall();
  checkEndOfTurn();
  // Unsubscribing zeroes the tokens, so a second call from onDisabled does nothing. Switching the
  // object off comes last, once the ball is counted.
  unsubscribe();
  object().setActive(false);
}

void BallControll::checkEndOfTurn() {
  GameControll* game = GameControll::instane;
  // While firing goes on the counts can match early, say 3 fired and 3 home out of 50; shotBall
  // keeps the turn open then.
  if (game && ballEnd == game->ballShooted && !game->shotBall) finishTurn(*game);
}

void BallControll::finishTurn(GameControll& game) {
  duplicate = 1;
  game.EndTurn();
  eventEndTurn.raise();
}

qv::Routine BallControll::CheckEndTurn() {
  const auto allHome = [] {
    const GameControll* game = GameControll::instane;
    return !game || ballEnd == game->ballShooted;
  };
  co_await qv::WaitUntil{allHome};
  // The extra frame lets an arriving ball finish the turn first. The controller's own ballEnd
  // flag, not the static count, then tells whether that is still to be done.
  co_await qv::NextFrame{};
  GameControll* game = GameControll::instane;
  if (game && !game->ballEnd) finishTurn(*game);
}
