#pragma once
// Stands in for a skeletal-animation player: named animations, written in code as clips on the object's
// parts (its children), set on its one track with or without looping, and a call each time one completes.

#include "platform/render/ClipAnimator.h"

#include <functional>
#include <string>
#include <string_view>

namespace qv {

class SkeletonAnimation : public ClipAnimator {
 public:
  /// Adds an animation named after its clip.
  AnimationClip& addAnimation(AnimationClip clip);
  /// Starts animation `name` from its beginning on the track; false (logged) when there is none by that name.
  bool setAnimation(std::string_view name, bool loop);
  /// Stops the track; the pose stays.
  void clearTrack() { player().stop(); }
  /// The animation on the track, or "".
  const std::string& currentAnimation() const;
  /// Called with the animation's name each time it completes (every pass when it loops).
  void setOnComplete(std::function<void(const std::string&)> call) { onComplete_ = std::move(call); }

 protected:
  void onClipEnd(const AnimationClip& clip) override;

 private:
  std::function<void(const std::string&)> onComplete_;
};

}  // namespace qv
