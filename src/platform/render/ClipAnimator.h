#pragma once
// Base of the components that play animation clips on their object: holds the clips, plays one at a time
// on game time (scaled; so a paused game holds it) or on unscaled time, at a speed.

#include "platform/core/Component.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/ClipPlayer.h"

#include <deque>
#include <string_view>

namespace qv {

class ClipAnimator : public Component {
 public:
  /// Multiplies the time that passes; 0 holds the pose.
  float speed() const { return speed_; }
  void setSpeed(float speed) { speed_ = speed; }
  /// Runs on unscaled time, so it goes on while the game is paused.
  bool unscaledTime() const { return unscaled_; }
  void setUnscaledTime(bool unscaled) { unscaled_ = unscaled; }

  void onUpdate() override;

 protected:
  /// Keeps a clip; the reference stays valid for the component's life.
  AnimationClip& keepClip(AnimationClip clip);
  /// The clip of that name, or nullptr.
  const AnimationClip* findClip(std::string_view name) const;
  /// Whether any clip is kept.
  bool hasClips() const { return !clips_.empty(); }
  /// The first clip kept.
  const AnimationClip& firstClip() const { return clips_.front(); }
  ClipPlayer& player() { return player_; }
  const ClipPlayer& player() const { return player_; }
  /// The playing clip reached its end (each pass of a looping one).
  virtual void onClipEnd(const AnimationClip& clip) = 0;

 private:
  std::deque<AnimationClip> clips_;
  ClipPlayer player_;
  float speed_ = 1;
  bool unscaled_ = false;
};

}  // namespace qv
