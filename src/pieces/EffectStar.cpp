#include "pieces/EffectStar.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <cmath>

namespace {

constexpr float kHopHeight = 50;
constexpr float kPopSeconds = 0.35f;    // real time, like the hop's rise
constexpr float kPopSwell = 0.7f;       // extra size at the start of the pop
constexpr float kStepTime = 0.1f;       // divided by the frame's duration, not multiplied
constexpr float kTurnPerFrame = 10;     // degrees, clockwise
constexpr float kSameSquared = 1e-10f;  // positions closer than 0.00001 are the same

float distanceSquared(qv::Vec3 a, qv::Vec3 b) {
  const qv::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

bool same(qv::Vec3 a, qv::Vec3 b) { return distanceSquared(a, b) < kSameSquared; }

// Moves from `from` toward `to` by at most `maxStep`; an unbounded step (a frame of zero length) arrives.
qv::Vec3 moveTowards(qv::Vec3 from, qv::Vec3 to, float maxStep) {
  const float distance = std::sqrt(distanceSquared(from, to));
  if (distance <= maxStep || distance == 0) return to;
  return from + (to - from) * (maxStep / distance);
}

}  // namespace

void EffectStar::onEnabled() { Reset(); }

void EffectStar::onSceneStart() {
  if (!rectTransform || !img) qv::log("EffectStar on '", object().name(), "': no icon transform or image set");
  startPos = position();
  startPos.z = 0;
  endPos = startPos + qv::Vec3{0, kHopHeight, 0};
}

void EffectStar::Reset() {
  end1 = true;
  end2 = true;
  stopRoutine(pop_);
  setScale(1);
  show(starOff);
  if (startPos != qv::Vec3{}) {
    setPosition(startPos);
    setRotation(0);
  }
}

void EffectStar::Win() {
  end1 = false;
  end2 = false;
  show(starOn);
  stopRoutine(hop_);  // a second Win restarts the hop rather than running two at once
  hop_ = startRoutine(hop());
  stopRoutine(pop_);
  pop_ = startRoutine(pop());
}

qv::Routine EffectStar::pop() {
  const qv::Time& time = engine().time();
  for (float t = 0; t < kPopSeconds; t += time.unscaledDeltaTime()) {
    const float left = 1 - t / kPopSeconds;
    setScale(1 + kPopSwell * left * left);
    co_await qv::NextFrame{};
  }
  setScale(1);
}

void EffectStar::setScale(float scale) {
  if (rectTransform) rectTransform->transform().setLocalScale({scale, scale, 1});
}

qv::Routine EffectStar::hop() {
  const qv::Time& time = engine().time();
  while (!end2) {
    turnClockwise();
    if (!end1) {
      // Up on real time, so a pause doesn't hold it.
      setPosition(moveTowards(position(), endPos, kStepTime / time.unscaledDeltaTime()));
      if (same(position(), endPos)) end1 = true;
    }
    if (end1 && !end2) {
      setPosition(moveTowards(position(), startPos, kStepTime / time.deltaTime()));
      if (same(position(), startPos)) {
        end2 = true;
        setRotation(0);
      }
    }
    co_await qv::NextFrame{};
  }
}

qv::Vec3 EffectStar::position() const {
  if (!rectTransform) return {};
  const qv::Vec2 p = rectTransform->anchoredPosition();
  return {p.x, p.y, 0};
}

void EffectStar::setPosition(qv::Vec3 p) {
  if (rectTransform) rectTransform->setAnchoredPosition(p.xy());
}

void EffectStar::setRotation(float degrees) {
  if (!rectTransform) return;
  qv::Transform& t = rectTransform->transform();
  qv::Vec3 euler = t.localEulerAngles();
  euler.z = degrees;
  t.setLocalEulerAngles(euler);
}

void EffectStar::turnClockwise() {
  if (!rectTransform) return;
  // Clockwise on screen is a falling angle about the axis out of the screen; kept within [0, 360).
  const float z = rectTransform->transform().localEulerAngles().z - kTurnPerFrame;
  setRotation(z < 0 ? z + 360 : z);
}

void EffectStar::show(const qv::Sprite& look) {
  if (img) img->setSprite(look);
}
