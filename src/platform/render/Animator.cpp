/*
 * Maps state names to clips and starts them on the player: enabling starts the first clip, and a
 * finished clip that doesn't loop hands over to the state it names.
 */
#include "platform/render/Animator.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qv {

AnimationClip& Animator::addState(AnimationClip clip) {
  if (findClip(clip.name())) log("Animator on '", object().name(), "': a second state '", clip.name(), "'");
  return keepClip(std::move(clip));
}

void Animator::play(std::string_view state, float normalizedTime) {
  const AnimationClip* clip = findClip(state);
  if (!clip) {
    log("Animator on '", object().name(), "': no state '", state, "'");
    return;
  }
  // The player takes its start in seconds: 0.5 of a 2 second clip starts at 1.
  player().start(*clip, object(), clip->loops(), normalizedTime * clip->length());
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return player().clip() ? player().clip()->name() : none;
}

void Animator::onEnabled() {
  if (hasClips()) play(firstClip().name());
}

void Animator::onClipEnd(const AnimationClip& clip) {
  if (!clip.loops() && !clip.next().empty()) play(clip.next());
}

}  // namespace qv
