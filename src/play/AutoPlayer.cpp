#include "play/AutoPlayer.h"

#include "level/GameControll.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kGameScene = 1;
constexpr int kBlockLayer = 10;
constexpr int kBottomLayer = 14;
constexpr std::uint32_t kPathMask = (1u << kBlockLayer) | (1u << kBottomLayer) | (1u << 16);
constexpr int kSettleFrames = 12;  // a short look at the board before each shot
constexpr int kCandidates = 120;
constexpr float kLowestAngle = 9;  // degrees above horizontal
constexpr int kBounces = 14;
constexpr float kPressAbove = 1.4f;  // the finger's height over the launch point
constexpr float kPressMinAbove = 0.8f;
constexpr float kReachX = 4.3f;      // inside the side walls
constexpr float kTopRowY = 4.59f;
constexpr float kBoardRows = 8;
constexpr float kLastRowCentre = -2.9f;  // below it, a block's centre is one advance from the danger line
constexpr double kRescue = 40;

qv::Vec2 reflect(qv::Vec2 v, qv::Vec2 n) { return v - n * (2 * qv::dot(v, n)); }

// Where a finger stands to aim from `from` along `d`: on the board, above the aim floor.
bool fingerFor(qv::Vec2 from, qv::Vec2 d, qv::Vec2& finger) {
  float t = kPressAbove / d.y;
  if (std::abs(from.x + d.x * t) > kReachX) t = (std::copysign(kReachX, d.x) - from.x) / d.x;
  if (t <= 0 || d.y * t < kPressMinAbove) return false;
  finger = from + d * t;
  return true;
}

}  // namespace

AutoPlayer::AutoPlayer(qv::Engine& engine) {
  engine.state().setField("autoplayShots", [this] { return nlohmann::json(shots_); });
}

void AutoPlayer::onInput(qv::Engine& engine) {
  GameControll* game = GameControll::instane;
  auto* ui = engine.system<qv::UiSystem>();
  auto* physics = engine.system<qv::PhysicsWorld>();
  if (!game || !ui || !physics || engine.activeScene() != kGameScene || !ui->panels().empty()) {
    if (step_ != Step::waiting && ui) touch(*ui, qv::PointerPhase::Up, release_);
    step_ = Step::waiting;
    return;
  }
  switch (step_) {
    case Step::waiting:
      if (!game->endTurn) {
        openFrames_ = 0;
        recallLongVolley(engine, *game);
        return;
      }
      if (++openFrames_ < kSettleFrames || !blocksOnBoard(*physics) || !chooseAim(*physics, *game)) return;
      touch(*ui, qv::PointerPhase::Down, press_);
      step_ = Step::pressed;
      return;
    case Step::pressed:
      touch(*ui, qv::PointerPhase::Move, release_);
      step_ = Step::dragged;
      return;
    case Step::dragged:
      touch(*ui, qv::PointerPhase::Up, release_);
      step_ = Step::waiting;
      openFrames_ = 0;
      if (!game->endTurn) {
        ++shots_;
        volleyStart_ = engine.time().time();
      }
      return;
  }
}

void AutoPlayer::touch(qv::UiSystem& ui, qv::PointerPhase phase, qv::Vec2 world) {
  qv::PointerEvent event;
  event.phase = phase;
  event.pointerId = kPointerId;
  event.position = ui.worldToScreen(world);
  event.primary = true;
  ui.routePointer(event);
}

bool AutoPlayer::blocksOnBoard(qv::PhysicsWorld& physics) {
  const GameControll& game = *GameControll::instane;
  if (!game.boxCheckAll) return true;
  const qv::Vec2 centre = game.transform().position().xy();
  return physics.overlapBox(centre, game.boxCheckAll->size(), 0, 1u << kBlockLayer, found_) > 0;
}

bool AutoPlayer::chooseAim(qv::PhysicsWorld& physics, const GameControll& game) {
  const qv::Vec2 from = game.posBallFirst;
  double best = -1;
  for (int i = 0; i <= kCandidates; ++i) {
    const float degrees = kLowestAngle + (180 - 2 * kLowestAngle) * static_cast<float>(i) / kCandidates;
    const qv::Vec2 d{std::cos(degrees * qv::kDegToRad), std::sin(degrees * qv::kDegToRad)};
    qv::Vec2 finger;
    if (!fingerFor(from, d, finger)) continue;
    const double score = pathScore(physics, from, d);
    if (score > best) {
      best = score;
      release_ = finger;
      press_ = from + (finger - from) * 0.85f;  // the drag then carries the finger on to the aim
    }
  }
  return best >= 0;
}

double AutoPlayer::pathScore(qv::PhysicsWorld& physics, qv::Vec2 from, qv::Vec2 direction) {
  double score = 0;
  qv::Vec2 at = from;
  qv::Vec2 d = direction;
  bool firstBlock = true;
  for (int bounce = 0; bounce < kBounces; ++bounce) {
    const qv::RaycastHit hit = physics.raycast(at, d, 30, kPathMask);
    if (!hit || !hit.collider || hit.collider->layer() == kBottomLayer) break;
    if (hit.collider->layer() == kBlockLayer) {
      // A block low on the board is the one that ends the level: it counts up to four times as much.
      const double lowness = std::clamp((kTopRowY - hit.point.y) / kBoardRows, 0.0f, 1.0f);
      score += 1 + 3 * lowness * lowness;
      // A block that the next advance pushes over the danger line comes before everything else: aim
      // straight at it.
      if (firstBlock && hit.collider->object().transform().position().y < kLastRowCentre) score += kRescue;
      firstBlock = false;
    }
    d = reflect(d, hit.normal).normalized();
    at = hit.point + hit.normal * 0.02f;
  }
  return score;
}

void AutoPlayer::recallLongVolley(qv::Engine& engine, const GameControll& game) {
  if (volleyStart_ < 0 || game.ballEnd) return;
  if (engine.time().time() - volleyStart_ < kRecallAfter) return;
  volleyStart_ = -1;
  if (qv::SceneObject* recall = engine.find("ButtonBallComeBack")) {
    if (auto* button = recall->getComponent<qv::Button>()) button->click();
  }
}
