#include "play/AutoPlayer.h"

#include "game/Layers.h"
#include "game/Layout.h"
#include "game/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "play/GameControll.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

constexpr std::uint32_t kPathMask =
    layers::maskOf(layers::kBlock) | layers::maskOf(layers::kBottom) | layers::maskOf(layers::kWall);
constexpr int kCandidates = 120;
constexpr float kLowestAngle = 9;    // degrees above horizontal
constexpr float kPressAbove = 1.4f;  // the finger's height over the launch point
constexpr float kPressMinAbove = 0.8f;
constexpr int kFingerTries = 6;     // heights tried between the two above, highest first
constexpr float kDragFrom = 0.85f;  // the press lies this far along to the lift, so the drag aims
constexpr float kTopRowY = 4.59f;
constexpr float kBoardRows = 8;
constexpr float kLastRowCentre = -2.9f;  // below it, a block's centre is one advance from the danger line
constexpr double kRescue = 40;
constexpr double kNearBest = 0.98;  // aims within this share of the best are equally good: ties go by seed
constexpr std::uint64_t kSeedSalt = 0x9e3779b97f4a7c15ull;  // the bot's draws never follow the game's

// Panels a player closes to go on playing, and the button that closes each.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kDismissable{{
    {"panelNewPiece", "ButtonGotIt"},
    {"ReviewClickWindow", "ReviewClose"},
    {"SmartMoreApp", "HideSmartMoreApp"},
    {"SignInPanel", "SignInDecline"},
    {"redirectPopUp", "RedirectClose"},
}};

qv::Vec2 reflect(qv::Vec2 v, qv::Vec2 n) { return v - n * (2 * qv::dot(v, n)); }

qv::Vec2 rotated(qv::Vec2 v, float degrees) {
  const float c = std::cos(degrees * qv::kDegToRad), s = std::sin(degrees * qv::kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool within(const qv::SceneObject* object, const qv::SceneObject& ancestor) {
  for (; object; object = object->parent())
    if (object == &ancestor) return true;
  return false;
}

// The centre of `button` when a tap there reaches it: it is the topmost thing under the finger.
std::optional<qv::Vec2> tapPoint(qv::UiSystem& ui, qv::SceneObject& button) {
  const auto* rect = button.getComponent<qv::RectTransform>();
  if (!rect || !button.activeInHierarchy() || !ui.reachable(button)) return std::nullopt;
  const qv::Vec2 centre = rect->screenRect().center();
  if (!within(ui.hitTest(centre), button)) return std::nullopt;
  return centre;
}

}  // namespace

AutoPlayer::AutoPlayer(qv::Engine& engine, BotSkill skill)
    : ui_(engine.system<qv::UiSystem>()),
      physics_(engine.system<qv::PhysicsWorld>()),
      skill_(skill),
      random_(engine.config().seed ^ kSeedSalt) {
  engine.state().setField("autoplayShots", [this] { return nlohmann::json(shots_); });
  reaction_ = skill_.reactionFrames;
}

void AutoPlayer::onInput(qv::Engine& engine) {
  if (!ui_) return;
  if (closeDismissablePanel(engine, *ui_)) return;
  GameControll* game = GameControll::instane;
  if (!game || !physics_ || engine.activeScene() != sceneId::kGame || !ui_->panels().empty()) {
    liftFinger(*ui_);
    return;
  }
  switch (step_) {
    case Step::waiting:
      if (!game->endTurn) {
        idleFrames_ = 0;
        recallLongVolley(engine, *ui_, *game);
        return;
      }
      if (!reacted() || !blocksOnBoard(*physics_) || !chooseAim(*physics_, *ui_, *game)) return;
      touch(*ui_, qv::PointerPhase::Down, ui_->worldToScreen(aim_.press));
      step_ = Step::pressed;
      return;
    case Step::pressed:
      touch(*ui_, qv::PointerPhase::Move, ui_->worldToScreen(aim_.release));
      step_ = Step::dragged;
      return;
    case Step::dragged:
      touch(*ui_, qv::PointerPhase::Up, ui_->worldToScreen(aim_.release));
      step_ = Step::waiting;
      idleFrames_ = 0;
      if (!game->endTurn) {
        ++shots_;
        volleyStart_ = engine.time().time();
      }
      return;
  }
}

bool AutoPlayer::reacted() {
  if (++idleFrames_ < reaction_) return false;
  reaction_ = skill_.reactionFrames + random_.range(0, skill_.reactionSpread + 1);
  return true;
}

void AutoPlayer::liftFinger(qv::UiSystem& ui) {
  if (step_ == Step::waiting) return;
  touch(ui, qv::PointerPhase::Up, ui.worldToScreen(aim_.release));
  step_ = Step::waiting;
  idleFrames_ = 0;
}

bool AutoPlayer::closeDismissablePanel(qv::Engine& engine, qv::UiSystem& ui) {
  for (const qv::Panel* panel : ui.panels()) {
    for (const auto& [panelName, closeName] : kDismissable) {
      if (panel->object().name() != panelName) continue;
      qv::SceneObject* close = engine.find(closeName);
      if (!close || !within(close, panel->object()) || !tapPoint(ui, *close)) continue;  // another lies on top
      liftFinger(ui);
      if (reacted()) tap(ui, *close);
      return true;
    }
  }
  return false;
}

bool AutoPlayer::tap(qv::UiSystem& ui, qv::SceneObject& button) {
  const auto at = tapPoint(ui, button);
  if (!at) return false;
  touch(ui, qv::PointerPhase::Down, *at);
  touch(ui, qv::PointerPhase::Up, *at);
  return true;
}

void AutoPlayer::touch(qv::UiSystem& ui, qv::PointerPhase phase, qv::Vec2 screen) {
  qv::PointerEvent event;
  event.phase = phase;
  event.pointerId = kPointerId;
  event.position = screen;
  event.primary = true;
  ui.routePointer(event);
}

bool AutoPlayer::blocksOnBoard(qv::PhysicsWorld& physics) {
  const GameControll& game = *GameControll::instane;
  if (!game.boxCheckAll) return true;
  const qv::Vec2 centre = game.transform().position().xy();
  return physics.overlapBox(centre, game.boxCheckAll->size(), 0, layers::maskOf(layers::kBlock), found_) > 0;
}

bool AutoPlayer::onTouchArea(qv::UiSystem& ui, const GameControll& game, qv::Vec2 world) const {
  return game.touchArea && within(ui.hitTest(ui.worldToScreen(world)), game.touchArea->object());
}

bool AutoPlayer::fingerFor(qv::UiSystem& ui, const GameControll& game, qv::Vec2 d, Aim& aim) const {
  if (d.y <= 0) return false;
  const qv::Vec2 from = game.posBallFirst;
  for (int i = 0; i < kFingerTries; ++i) {
    const float above = kPressAbove - (kPressAbove - kPressMinAbove) * static_cast<float>(i) / (kFingerTries - 1);
    const qv::Vec2 release = from + d * (above / d.y);
    const qv::Vec2 press = from + (release - from) * kDragFrom;
    if (press.y <= layout::kAimFloorY) continue;
    if (onTouchArea(ui, game, press) && onTouchArea(ui, game, release)) {
      aim = {press, release};
      return true;
    }
  }
  return false;
}

bool AutoPlayer::chooseAim(qv::PhysicsWorld& physics, qv::UiSystem& ui, const GameControll& game) {
  struct Candidate {
    qv::Vec2 direction;
    double score;
  };
  std::array<Candidate, kCandidates + 1> candidates{};
  int count = 0;
  double best = -1;
  for (int i = 0; i <= kCandidates; ++i) {
    const float degrees = kLowestAngle + (180 - 2 * kLowestAngle) * static_cast<float>(i) / kCandidates;
    const qv::Vec2 d{std::cos(degrees * qv::kDegToRad), std::sin(degrees * qv::kDegToRad)};
    Aim unused;
    if (!fingerFor(ui, game, d, unused)) continue;
    candidates[count] = {d, pathScore(physics, game, d)};
    best = std::max(best, candidates[count++].score);
  }
  if (count == 0) return false;
  int near = 0;
  for (int i = 0; i < count; ++i)
    if (candidates[i].score >= best * kNearBest) candidates[near++] = candidates[i];
  const qv::Vec2 chosen = candidates[random_.range(0, near)].direction;
  // A shaky hand: the aim the finger takes misses the one chosen, unless that would leave the touch area.
  const float error = skill_.aimNoiseDegrees > 0 ? random_.range(-skill_.aimNoiseDegrees, skill_.aimNoiseDegrees) : 0;
  return fingerFor(ui, game, rotated(chosen, error), aim_) || fingerFor(ui, game, chosen, aim_);
}

double AutoPlayer::pathScore(qv::PhysicsWorld& physics, const GameControll& game, qv::Vec2 direction) {
  double score = 0;
  qv::Vec2 at = game.posBallFirst;
  qv::Vec2 d = direction;
  bool firstBlock = true;
  for (int bounce = 0; bounce < skill_.bounces; ++bounce) {
    const qv::RaycastHit hit = physics.raycast(at, d, 30, kPathMask);
    if (!hit || !hit.collider || hit.collider->layer() == layers::kBottom) break;
    if (hit.collider->layer() == layers::kBlock) {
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

void AutoPlayer::recallLongVolley(qv::Engine& engine, qv::UiSystem& ui, const GameControll& game) {
  if (volleyStart_ < 0 || game.ballEnd) return;
  if (engine.time().time() - volleyStart_ < kRecallAfter) return;
  qv::SceneObject* recall = engine.find("ButtonBallComeBack");
  if (recall && tap(ui, *recall)) volleyStart_ = -1;
}
