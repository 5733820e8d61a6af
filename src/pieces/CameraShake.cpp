#include "pieces/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

CameraShake* CameraShake::inPlay_ = nullptr;
qv::ResetOnNewRun CameraShake::forgetInPlay_{[] { inPlay_ = nullptr; }};

void CameraShake::kick(float strength) {
  if (inPlay_) inPlay_->strength_ = std::min(1.0f, inPlay_->strength_ + strength);
}

void CameraShake::onEnabled() { inPlay_ = this; }

void CameraShake::onDisabled() {
  place({});
  strength_ = 0;
  if (inPlay_ == this) inPlay_ = nullptr;
}

void CameraShake::onDestroyed() {
  if (inPlay_ == this) inPlay_ = nullptr;
}

void CameraShake::onLateUpdate() {
  if (strength_ <= 0) return;
  const float dt = engine().time().deltaTime();
  clock_ += dt;
  strength_ = std::max(0.0f, strength_ - decay * dt);
  // Squared: a small kick barely moves, a big one jolts.
  const float amount = strength_ * strength_ * reach;
  place({amount * std::sin(clock_ * 53.0f), amount * std::sin(clock_ * 71.0f + 1.3f), 0});
}

void CameraShake::place(qv::Vec3 offset) {
  transform().setLocalPosition(transform().localPosition() - applied_ + offset);
  applied_ = offset;
}
