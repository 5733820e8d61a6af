/*
 * Plays named clips on the player inherited from ClipAnimator and passes each clip's end on to the
 * callback.
 */
#include "platform/render/SkeletonAnimation.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qv {

AnimationClip& SkeletonAnimation::addAnimation(AnimationClip clip) { return keepClip(std::move(clip)); }

bool SkeletonAnimation::setAnimation(std::string_view name, bool loop) {
  const AnimationClip* clip = findClip(name);
  // An unknown name leaves the current animation as it was.
  if (!clip) {
    log("SkeletonAnimation on '", object().name(), "': no animation '", name, "'");
    return false;
  }
  player().start(*clip, object(), loop);
  return true;
}

const std::string& SkeletonAnimation::currentAnimation() const {
  // Static, because the method returns a reference that must outlive the call.
  static const std::string none;
  return player().clip() ? player().clip()->name() : none;
}

void SkeletonAnimation::onClipEnd(const AnimationClip& clip) {
  if (onComplete_) onComplete_(clip.name());
}

}  // namespace qv
