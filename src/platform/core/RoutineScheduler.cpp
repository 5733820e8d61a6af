/*
 * Drives coroutines from a table of reusable slots. start() takes over the coroutine frame and
 * runs its first step at once; after each step resume() either records what the routine now waits
 * for or releases its slot. The physics and frame passes scan the table and continue the routines
 * whose wait is over, judged by the clock and counters in time_.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <exception>

namespace qv {

void Routine::promise_type::unhandled_exception() noexcept {
  logLine("a timed routine threw an exception; stopping the run");
  std::terminate();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& slot : slots_) {
    if (slot.handle) slot.handle.destroy();
  }
}

RoutineId RoutineScheduler::start(Component& owner, Routine routine) {
  Routine::Handle handle = routine.release();
  if (!handle) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.handle = handle;
  slot.owner = &owner;
  slot.stopped = false;
  ++live_;
  const RoutineId id{index, slot.generation};
  // If the routine finishes in this first step, its slot is released here and the returned id is
  // already stale.
  resume(index);
  return id;
}

void RoutineScheduler::resume(std::uint32_t index) {
  Routine::Handle handle = slots_[index].handle;
  slots_[index].running = true;
  handle.resume();
  // The step may have started routines and grown the slot table: look the slot up again.
  Slot& slot = slots_[index];
  slot.running = false;
  if (slot.stopped || handle.done()) {
    release(index);
  } else {
    record(slot);
  }
}

void RoutineScheduler::record(Slot& slot) {
  const auto& promise = slot.handle.promise();
  slot.kind = promise.waitKind;
  // Points into the suspended coroutine frame, so it is valid only until the routine resumes or is
  // destroyed.
  slot.condition = promise.condition;
  // Suspending in frame 10 makes frame 11 the earliest to resume in, even for a zero delay.
  slot.afterTick = slot.kind == WaitKind::PhysicsStep ? time_.physicsStepCount() : time_.frameCount();
  switch (slot.kind) {
    // A 0.5 second wait begun at time 12.0 wakes on the first later frame whose time is at least
    // 12.5.
    case WaitKind::GameSeconds: slot.wakeAt = time_.time() + promise.waitSeconds; break;
    case WaitKind::RealSeconds: slot.wakeAt = time_.realtimeSinceStartup() + promise.waitSeconds; break;
    default: slot.wakeAt = 0; break;
  }
}

void RoutineScheduler::release(std::uint32_t index) {
  Slot& slot = slots_[index];
  slot.handle.destroy();
  slot.handle = {};
  slot.owner = nullptr;
  slot.stopped = false;
  // Makes ids handed out for the old routine fail the generation check once the slot is reused.
  ++slot.generation;
  free_.push_back(index);
  --live_;
}

void RoutineScheduler::stop(RoutineId id) {
  if (id.slot >= slots_.size()) return;
  Slot& slot = slots_[id.slot];
  if (!slot.handle || slot.generation != id.generation) return;
  if (slot.running) {
    // A coroutine must not be destroyed while it executes, so resume() releases the slot once the
    // step returns.
    slot.stopped = true;
  } else {
    release(id.slot);
  }
}

void RoutineScheduler::stopAll(const Component& owner) {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    if (!slot.handle || slot.owner != &owner) continue;
    if (slot.running) {
      slot.stopped = true;
    } else {
      release(i);
    }
  }
}

bool RoutineScheduler::isRunning(RoutineId id) const {
  return id.slot < slots_.size() && slots_[id.slot].handle && !slots_[id.slot].stopped &&
         slots_[id.slot].generation == id.generation;
}

void RoutineScheduler::resumePhysicsStep() { resumeWhere(true); }
void RoutineScheduler::resumeFrame() { resumeWhere(false); }

void RoutineScheduler::resumeWhere(bool physics) {
  // Routines started during this pass wait for the next one.
  const auto count = static_cast<std::uint32_t>(slots_.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    const Slot& slot = slots_[i];
    // A running slot is skipped because resuming a coroutine that is not suspended is undefined.
    if (!slot.handle || slot.running || slot.stopped) continue;
    bool due = false;
    if (physics) {
      due = slot.kind == WaitKind::PhysicsStep && time_.physicsStepCount() > slot.afterTick;
    } else if (time_.frameCount() > slot.afterTick) {
      switch (slot.kind) {
        case WaitKind::NextFrame: due = true; break;
        case WaitKind::GameSeconds: due = time_.time() >= slot.wakeAt; break;
        case WaitKind::RealSeconds: due = time_.realtimeSinceStartup() >= slot.wakeAt; break;
        case WaitKind::Condition: due = slot.condition(); break;
        case WaitKind::PhysicsStep: break;
      }
    }
    if (due) resume(i);
  }
}

}  // namespace qv
