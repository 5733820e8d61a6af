/*
 * Starts the switch-off timer before it looks for the animation, so an effect without a player
 * logs a line but is still switched off.
 */
#include "pieces/EffectStart.h"

#include "pieces/SwitchOffAfter.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SkeletonAnimation.h"

namespace {
constexpr float kLifetime = 2.0f;
}

void EffectStart::onEnabled() {
  startRoutine(switchOffAfter(object(), kLifetime));
  if (!skeletonAnimation) {
    qv::log("EffectStart on '", object().name(), "': no skeletal animation to play");
    return;
  }
  skeletonAnimation->setAnimation(anim, false);
}
