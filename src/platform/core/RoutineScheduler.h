#pragma once
// Runs suspended routines at the points of the frame they wait for. Main thread only.

#include "platform/core/Routine.h"

#include <cstdint>
#include <vector>

namespace qv {

class Component;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes the routine, runs its first step now, and keeps it if it suspended.
  RoutineId start(Component& owner, Routine routine);
  /// Ends one routine; a running one finishes its current step and is never resumed.
  void stop(RoutineId id);
  /// Ends every routine of `owner`, the running one included (after its current step).
  void stopAll(const Component& owner);
  /// Number of routines alive, waiting or running.
  std::size_t count() const { return live_; }
  /// Whether the routine is still alive.
  bool isRunning(RoutineId id) const;

  /// Resumes the routines waiting for a physics step.
  void resumePhysicsStep();
  /// Resumes routines waiting for the next frame, for time or for a condition.
  void resumeFrame();

 private:
  struct Slot {
    Routine::Handle handle;
    const Component* owner = nullptr;
    std::uint32_t generation = 0;
    WaitKind kind = WaitKind::NextFrame;
    bool running = false;
    bool stopped = false;
    std::int64_t afterTick = 0;  // frame or physics step at which it suspended
    double wakeAt = 0;
    ConditionRef condition;
  };

  void resume(std::uint32_t index);
  void record(Slot& slot);
  void release(std::uint32_t index);
  void resumeWhere(bool physics);

  const Time& time_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace qv
