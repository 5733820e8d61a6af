#pragma once
// Plays named states, each an animation clip written in code. The first state added is the default one,
// started whenever the animator becomes active; a state that doesn't loop holds its last pose or moves on
// to the state its clip names.

#include "platform/render/ClipAnimator.h"

#include <string>
#include <string_view>

namespace qv {

class Animator : public ClipAnimator {
 public:
  /// Adds a state named after its clip; the first one added is the default state.
  AnimationClip& addState(AnimationClip clip);
  /// Switches to `state` from `normalizedTime` (0 its start, 1 its end); an unknown state is logged.
  void play(std::string_view state, float normalizedTime = 0);
  /// Whether a state of that name exists.
  bool hasState(std::string_view state) const { return findClip(state) != nullptr; }
  /// The state playing or held, or "" before any.
  const std::string& currentState() const;
  /// Passes of the current state done plus the share of the current one.
  float normalizedTime() const { return player().normalizedTime(); }

  void onEnabled() override;

 protected:
  void onClipEnd(const AnimationClip& clip) override;
};

}  // namespace qv
