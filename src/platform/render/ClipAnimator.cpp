/*
 * Advances the player on each update and reports the passes that ended to onClipEnd.
 */
#include "platform/render/ClipAnimator.h"

#include "platform/core/Engine.h"

namespace qv {

AnimationClip& ClipAnimator::keepClip(AnimationClip clip) {
  // A deque's push_back leaves references to earlier clips valid.
  clips_.push_back(std::move(clip));
  return clips_.back();
}

const AnimationClip* ClipAnimator::findClip(std::string_view name) const {
  for (const AnimationClip& clip : clips_) {
    if (clip.name() == name) return &clip;
  }
  return nullptr;
}

void ClipAnimator::onUpdate() {
  const Time& time = engine().time();
  const float seconds = (unscaled_ ? time.unscaledDeltaTime() : time.deltaTime()) * speed_;
  const AnimationClip* clip = player_.clip();
  const std::uint32_t playing = player_.generation();
  const int ends = player_.advance(seconds);
  // An event or onClipEnd may start or stop a clip, which changes the generation and drops the
  // remaining end calls.
  for (int i = 0; i < ends && clip && player_.generation() == playing; ++i) onClipEnd(*clip);
}

}  // namespace qv
