// Aiming: the drag on the board and the slider, the aim ray against the walls and its two preview lines.

#include "play/GameControll.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/Slider.h"
#include "play/BallControll.h"

namespace {

// Compared with the finger's height on a press, but with the height of the ray's wall hit during a
// drag.
constexpr float kAimFloorY = -4.8f;
constexpr float kAimRayLength = 50.0f;
constexpr std::uint32_t kWallMask = 65536;  // layer 16 only: blocks never shorten the preview
// Lengths in world units of the reflected preview line, for the drag and for the slider.
constexpr float kDragMirrored = 2.0f;
constexpr float kSliderMirrored = 1.0f;
constexpr float kSpeedUpFirstLook = 3.0f;

qv::Vec3 at(qv::Vec2 p) { return {p.x, p.y, 0}; }

// Expects a unit normal: (1, 1) against (-1, 0) gives (-1, 1).
qv::Vec2 reflect(qv::Vec2 v, qv::Vec2 n) { return v - n * (2 * qv::dot(v, n)); }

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

// Moves only the far end of the first line; the press handlers set its start. From (0, -5.445) to
// a hit at (4, -1.445) with normal (-1, 0), the travel (4, 4) reflects to (-4, 4), so a drag's
// second line of length 2 ends near (2.59, -0.03).
void GameControll::drawAim(qv::Vec2 aim, float mirrored) {
  pointDim = cast(engine(), posBallFirst, aim, kWallMask);
  // On a miss the second line and ballDim keep their earlier positions.
  if (!pointDim.hit) {
    endLine = posBallFirst + aim * kAimRayLength;
    if (lineRenderer1) lineRenderer1->setPosition(1, at(endLine));
    return;
  }
  const qv::Vec2 h = pointDim.point;
  const qv::Vec2 r = reflect(h - posBallFirst, pointDim.normal).normalized();
  if (lineRenderer1) lineRenderer1->setPosition(1, at(h));
  if (lineRenderer2) {
    lineRenderer2->setPosition(0, at(h));
    lineRenderer2->setPosition(1, at(h + r * mirrored));
  }
  if (ballDim) ballDim->transform().setPosition(at(h));
}

void GameControll::showLaunchPicture() {
  if (ballImageStart) {
    ballImageStart->transform().setPosition(at(BallControll::posEnd));
    ballImageStart->setActive(true);
  }
  showLaunchCount();
  if (ballImageEnd) ballImageEnd->setActive(false);
  baseScore = 10;
}

void GameControll::PointerDown() {
  if (!endTurn || shootBySlider) return;  // one aim at a time: a finger on the slider holds it
  if (tutorial) tutorial->setActive(false);
  const qv::Vec2 p = touchArea ? touchArea->pointer().world : qv::Vec2{};
  if (p.y > kAimFloorY) {
    posHand = p;
    direction = (p - posBallFirst).normalized();
    setLines(lineRenderer1, lineRenderer2, true);
    if (lineRenderer1) lineRenderer1->setPosition(0, at(posBallFirst));
    drawAim(direction, kDragMirrored);
    if (pointDim.hit && ballDim) ballDim->setActive(true);
    down = true;
  }
  showLaunchPicture();
}

void GameControll::PointerDrag() {
  if (!down) return;
  const qv::Vec2 p = touchArea ? touchArea->pointer().world : qv::Vec2{};
  posHand = p;
  // The floor test looks at the previous ray, so one low aim is drawn before the aim freezes.
  const float lastY = pointDim.hit ? pointDim.point.y : 0.0f;
  if (lastY > kAimFloorY) {
    direction = (p - posBallFirst).normalized();
    drawAim(direction, kDragMirrored);
    if (pointDim.hit && ballDim) ballDim->setActive(true);
  } else {
    directionOut = (p - posBallFirst).normalized();
    // While frozen, direction and the lines keep the last drawn aim, but the ray is still cast.
    // Once it hits above the floor again, the next drag event resumes aiming.
    pointDim = cast(engine(), posBallFirst, directionOut, layerWall);
  }
}

void GameControll::PointerUp() {
  if (!down) return;
  down = false;
  fireVolley();
}

void GameControll::OnPointerUp() {
  if (!shootBySlider) return;
  shootBySlider = false;
  fireVolley();
}

void GameControll::PointerExit() {
  down = false;
  hideAim();
}

void GameControll::cancelSliderAim() {
  shootBySlider = false;
  hideAim();
}

void GameControll::hideAim() {
  if (ballDim) ballDim->setActive(false);
  setLines(lineRenderer1, lineRenderer2, false);
}

void GameControll::OnPointerDown() {
  if (!endTurn || down) return;  // one aim at a time: a finger on the board holds it
  if (tutorial) tutorial->setActive(false);
  setLines(lineRenderer1, lineRenderer2, true);
  direction = sliderAim(slider ? slider->value() : 0.5f);
  if (lineRenderer1) lineRenderer1->setPosition(0, at(posBallFirst));
  drawAim(direction, kSliderMirrored);
  if (pointDim.hit && ballDim) ballDim->setActive(true);
  shootBySlider = true;
  showLaunchPicture();
  if (phyMaterial) phyMaterial->setBounciness(1);
}

// Only redraws the aim as the slider moves; the shot itself leaves in OnPointerUp.
void GameControll::ShootBallBySlider() {
  if (!shootBySlider) return;
  if (lineRenderer1) lineRenderer1->setEnabled(true);
  direction = sliderAim(slider ? slider->value() : 0.5f);
  drawAim(direction, kSliderMirrored);
}

void GameControll::fireVolley() {
  hideAim();
  if (!endTurn) return;  // the turn closed under the finger: its release fires nothing
  endTurn = false;
  if (groupBallComeBack) groupBallComeBack->setActive(true);
  if (groupShootBall) groupShootBall->setActive(false);
  if (txtSllBallStart) txtSllBallStart->object().setActive(false);
  if (dangreous) dangreous->setActive(false);
  startRoutine(Duplicated(kSpeedUpFirstLook));

  totalBallNow = totalBall;
  posSpawnBall = posBallFirst;
  previousTime = static_cast<float>(engine().time().time());
  ballShooted = 0;
  ballEnd = false;
  BallControll::ballEnd = 0;
  BallControll::ballEndShow = 0;
  shotBall = true;
  startRoutine(ShootBall());
}
