#include "pieces/EffectTouch.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace {

constexpr float kHold = 0.1f;
constexpr float kStartFade = 0.9f;
constexpr float kEndScale = 1.7f;

float blend(float from, float to, float fraction) { return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f); }

}  // namespace

void EffectTouch::onEnabled() {
  if (!spriteRenderer) qv::log("EffectTouch on '", object().name(), "': no sprite renderer to flash");
  startRoutine(flash());
}

void EffectTouch::restart() {
  stopAllRoutines();
  startRoutine(flash());
}

qv::Routine EffectTouch::flash() {
  colora = 1;
  scale = 1;
  show();
  co_await qv::WaitSeconds{kHold};
  float t = 0;
  colora = kStartFade;
  while (t < timeDuration) {
    t += engine().time().deltaTime();
    // Each frame blends from the last one, so it grows and fades fast at first, then slows down.
    const float fraction = t / timeDuration;
    scale = blend(scale, kEndScale, fraction);
    colora = blend(colora, 0, fraction);
    show();
    if (t < timeDuration) co_await qv::NextFrame{};
  }
  object().setActive(false);
}

void EffectTouch::show() {
  if (spriteRenderer) spriteRenderer->setColor({1, 1, 1, colora});
  transform().setLocalScale({scale, scale, 1});
}
