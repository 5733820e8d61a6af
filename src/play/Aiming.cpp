#include "play/Aiming.h"

#include "game/Layers.h"
#include "game/Layout.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/Slider.h"
#include "play/BallControll.h"
#include "play/GameControll.h"
#include "play/Volley.h"

#include <algorithm>

namespace {

constexpr float kAimRayLength = 50.0f;
constexpr std::uint32_t kWallMask = layers::maskOf(layers::kWall);  // blocks never shorten the preview
constexpr float kDragMirrored = 2.0f;
constexpr float kSliderMirrored = 1.0f;

qv::Vec3 at(qv::Vec2 p) { return {p.x, p.y, 0}; }

qv::Vec2 reflect(qv::Vec2 v, qv::Vec2 n) { return v - n * (2 * qv::dot(v, n)); }

// How far a line from `from` along the unit `direction` runs, at most `length`, before it meets a side or
// the top wall: the bounce leg stays on the board.
float roomOnBoard(qv::Vec2 from, qv::Vec2 direction, float length) {
  float room = length;
  if (direction.x > 0) room = std::min(room, (layout::kWallX - from.x) / direction.x);
  if (direction.x < 0) room = std::min(room, (-layout::kWallX - from.x) / direction.x);
  if (direction.y > 0) room = std::min(room, (layout::kTopWallY - from.y) / direction.y);
  return std::max(room, 0.0f);
}

// 0.5 aims straight up; the ends stay about 5.7 degrees above horizontal.
qv::Vec2 sliderAim(float v) { return {2 * v - 1, (36 * v - 36 * v * v + 1) / 10}; }

void setLines(qv::LineRenderer* first, qv::LineRenderer* second, bool enabled) {
  if (first) first->setEnabled(enabled);
  if (second) second->setEnabled(enabled);
}

AimHit cast(qv::Engine& engine, qv::Vec2 origin, qv::Vec2 direction, std::uint32_t mask) {
  AimHit result;
  if (auto* physics = engine.system<qv::PhysicsWorld>()) {
    const qv::RaycastHit hit = physics->raycast(origin, direction, kAimRayLength, mask);
    result = {hit.hit, hit.point, hit.normal};
  }
  return result;
}

}  // namespace

void Aiming::drawAim(qv::Vec2 aim, float mirrored) {
  GameControll& g = game_;
  pointDim = cast(g.engine(), volley_.posBallFirst, aim, kWallMask);
  if (!pointDim.hit) {
    endLine = volley_.posBallFirst + aim * kAimRayLength;
    if (g.lineRenderer1) g.lineRenderer1->setPosition(1, at(endLine));
    return;
  }
  const qv::Vec2 h = pointDim.point;
  const qv::Vec2 r = reflect(h - volley_.posBallFirst, pointDim.normal).normalized();
  if (g.lineRenderer1) g.lineRenderer1->setPosition(1, at(h));
  if (g.lineRenderer2) {
    g.lineRenderer2->setPosition(0, at(h));
    g.lineRenderer2->setPosition(1, at(h + r * roomOnBoard(h, r, mirrored)));
  }
  if (g.ballDim) g.ballDim->transform().setPosition(at(h));
}

void Aiming::showLaunchPicture() {
  if (game_.ballImageStart) {
    game_.ballImageStart->transform().setPosition(at(BallControll::posEnd));
    game_.ballImageStart->setActive(true);
  }
  volley_.showLaunchCount();
  if (game_.ballImageEnd) game_.ballImageEnd->setActive(false);
  game_.baseScore = 10;
}

void Aiming::pressBoard() {
  GameControll& g = game_;
  if (!g.endTurn || shootBySlider) return;  // one aim at a time: a finger on the slider holds it
  if (g.tutorial) g.tutorial->setActive(false);
  const qv::Vec2 p = g.touchArea ? g.touchArea->pointer().world : qv::Vec2{};
  if (p.y > layout::kAimFloorY) {
    posHand = p;
    direction = (p - volley_.posBallFirst).normalized();
    setLines(g.lineRenderer1, g.lineRenderer2, true);
    if (g.lineRenderer1) g.lineRenderer1->setPosition(0, at(volley_.posBallFirst));
    drawAim(direction, kDragMirrored);
    if (pointDim.hit && g.ballDim) g.ballDim->setActive(true);
    down = true;
  }
  showLaunchPicture();
}

void Aiming::dragBoard() {
  GameControll& g = game_;
  if (!down) return;
  const qv::Vec2 p = g.touchArea ? g.touchArea->pointer().world : qv::Vec2{};
  posHand = p;
  // The floor test looks at the previous ray, so one low aim is drawn before the aim freezes.
  const float lastY = pointDim.hit ? pointDim.point.y : 0.0f;
  if (lastY > layout::kAimFloorY) {
    direction = (p - volley_.posBallFirst).normalized();
    drawAim(direction, kDragMirrored);
    if (pointDim.hit && g.ballDim) g.ballDim->setActive(true);
  } else {
    directionOut = (p - volley_.posBallFirst).normalized();
    pointDim = cast(g.engine(), volley_.posBallFirst, directionOut, g.layerWall);
  }
}

void Aiming::releaseBoard() {
  if (!down) return;
  down = false;
  release();
}

void Aiming::releaseSlider() {
  if (!shootBySlider) return;
  shootBySlider = false;
  release();
}

void Aiming::leaveBoard() {
  down = false;
  hideAim();
}

void Aiming::cancelSlider() {
  shootBySlider = false;
  hideAim();
}

void Aiming::hideAim() {
  if (game_.ballDim) game_.ballDim->setActive(false);
  setLines(game_.lineRenderer1, game_.lineRenderer2, false);
}

void Aiming::release() {
  hideAim();
  volley_.fire();
}

void Aiming::pressSlider() {
  GameControll& g = game_;
  if (!g.endTurn || down) return;  // one aim at a time: a finger on the board holds it
  if (g.tutorial) g.tutorial->setActive(false);
  setLines(g.lineRenderer1, g.lineRenderer2, true);
  direction = sliderAim(g.slider ? g.slider->value() : 0.5f);
  if (g.lineRenderer1) g.lineRenderer1->setPosition(0, at(volley_.posBallFirst));
  drawAim(direction, kSliderMirrored);
  if (pointDim.hit && g.ballDim) g.ballDim->setActive(true);
  shootBySlider = true;
  showLaunchPicture();
  if (g.phyMaterial) g.phyMaterial->setBounciness(1);
}

void Aiming::moveSlider() {
  GameControll& g = game_;
  if (!shootBySlider) return;
  if (g.lineRenderer1) g.lineRenderer1->setEnabled(true);
  direction = sliderAim(g.slider ? g.slider->value() : 0.5f);
  drawAim(direction, kSliderMirrored);
}
