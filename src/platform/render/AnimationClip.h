#pragma once
// An animation written in code: keyframe tracks on properties of an object or of its descendants, calls at
// given times, and whether it loops. Values between keys are blended linearly; active flags switch at keys.

#include "platform/core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// What a track drives. Positions, scale and rotation are local; colours are those of the target's renderers.
enum class AnimatedProperty { positionX, positionY, scaleX, scaleY, rotation, colorR, colorG, colorB, alpha, active };

/// A value at a time, in seconds from the start of the clip.
struct Keyframe {
  float time = 0;
  float value = 0;
};

struct AnimationTrack {
  std::string target;  ///< the object, as a path of child names below the animated one ("" for itself)
  AnimatedProperty property = AnimatedProperty::positionX;
  std::vector<Keyframe> keys;  ///< in time order
};

struct AnimationEvent {
  float time = 0;
  std::function<void()> call;
};

class AnimationClip {
 public:
  /// A clip named `name`; its length is its last key or event unless set.
  explicit AnimationClip(std::string name, bool loop = false);

  /// Adds a track; keys are sorted by time. Returns the clip for chaining.
  AnimationClip& track(AnimatedProperty property, std::vector<Keyframe> keys, std::string target = {});
  /// Local position keys, as two tracks.
  AnimationClip& position(const std::vector<std::pair<float, Vec2>>& keys, const std::string& target = {});
  /// Local scale keys, as two tracks.
  AnimationClip& scale(const std::vector<std::pair<float, Vec2>>& keys, const std::string& target = {});
  /// Renderer colour keys (with alpha), as four tracks.
  AnimationClip& color(const std::vector<std::pair<float, Color>>& keys, const std::string& target = {});
  /// Calls `call` when playback passes `time`.
  AnimationClip& event(float time, std::function<void()> call);
  /// The state entered when this one ends (a clip that doesn't loop); empty holds the last pose.
  AnimationClip& then(std::string nextState);
  /// Sets the length in seconds.
  AnimationClip& length(float seconds);

  const std::string& name() const { return name_; }
  bool loops() const { return loop_; }
  float length() const { return length_; }
  const std::string& next() const { return next_; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  /// The value of `track` at `time` (clamped to its first and last keys).
  static float sample(const AnimationTrack& track, float time);

 private:
  void extend(float time);
  AnimationClip& pairOfTracks(AnimatedProperty x, AnimatedProperty y, const std::vector<std::pair<float, Vec2>>& keys,
                              const std::string& target);

  std::string name_;
  bool loop_ = false;
  bool lengthSet_ = false;
  float length_ = 0;
  std::string next_;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace qv
