#pragma once
// Clocks of one application run. Game time is scaled; unscaled and real time are not.

#include <cstdint>

namespace qv {

class Time {
 public:
  /// Game time in seconds: the sum of scaled frame times.
  double time() const { return time_; }
  /// Scaled duration of this frame; the fixed step while a physics step runs.
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ * timeScale_ : deltaTime_; }
  /// Duration of this frame, ignoring the time scale.
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Sum of unscaled frame times.
  double unscaledTime() const { return unscaledTime_; }
  /// Seconds since the run started, unaffected by pause.
  double realtimeSinceStartup() const { return unscaledTime_; }
  /// Multiplier of game time; 0 freezes play.
  float timeScale() const { return timeScale_; }
  void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  /// Length of one physics step in game seconds.
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float step) { fixedDeltaTime_ = step; }
  /// Frames begun since start; the first frame is 1.
  std::int64_t frameCount() const { return frameCount_; }
  /// Physics steps run since start.
  std::int64_t physicsStepCount() const { return physicsSteps_; }

  /// Stops game time from the next frame on without touching the time scale, as for an app that a
  /// full-screen view has covered; holds nest, and unscaled and real time run on.
  void holdGameTime() { ++holds_; }
  /// Ends one hold; game time runs again once every hold has ended.
  void releaseGameTime() { holds_ = holds_ > 0 ? holds_ - 1 : 0; }
  /// Whether some hold stops game time.
  bool gameTimeHeld() const { return holds_ > 0; }

 private:
  friend class Engine;
  double time_ = 0;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  float fixedDeltaTime_ = 1.0f / 60.0f;
  std::int64_t frameCount_ = 0;
  std::int64_t physicsSteps_ = 0;
  bool inPhysicsStep_ = false;
  int holds_ = 0;
};

}  // namespace qv
