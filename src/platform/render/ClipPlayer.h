#pragma once
// Plays one animation clip on an object tree: keeps the time, applies the pose, calls the events passed.
// Shared by the animator and the skeletal-animation stand-in.

#include <cstdint>
#include <vector>

namespace qv {

class AnimationClip;
class SceneObject;

class ClipPlayer {
 public:
  /// Starts `clip` on `root` at `time` seconds and applies that pose at once; events at `time` fire on the
  /// next advance. Track targets missing below `root` are skipped (logged).
  void start(const AnimationClip& clip, SceneObject& root, bool loop, float time = 0);
  /// Stops playing; the pose stays as it is.
  void stop();
  /// Moves on by `seconds`, applies the pose and calls the events passed; returns how many times the clip
  /// reached its end (a clip that doesn't loop stops there). Stops early when an event restarts or stops it.
  int advance(float seconds);

  /// The clip playing or held at its end, or nullptr.
  const AnimationClip* clip() const { return clip_; }
  bool loops() const { return loop_; }
  /// Seconds into the current pass of the clip.
  float time() const { return time_; }
  /// Passes done plus the share of the current one (a clip that doesn't loop stays at 1 when done).
  float normalizedTime() const;
  /// A clip that doesn't loop has reached its end.
  bool finished() const { return finished_; }
  /// Changes whenever a clip starts or stops, so callers can tell that a callback replaced the clip.
  std::uint32_t generation() const { return generation_; }

 private:
  void apply();
  bool fireEvents(float from, float to, bool includeFrom);

  const AnimationClip* clip_ = nullptr;
  std::vector<SceneObject*> targets_;  // per track; nullptr when missing
  float time_ = 0;
  float passes_ = 0;  // passes completed
  bool loop_ = false;
  bool finished_ = false;
  bool fresh_ = false;  // events at the start time are still due
  std::uint32_t generation_ = 0;
};

}  // namespace qv
