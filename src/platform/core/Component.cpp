/*
 * Forwards a component's requests to the engine, reached through its scene object: switching goes
 * to the lifecycle code, routines and delayed calls to shared schedulers that file them under this
 * component as owner. Apart from isActiveAndEnabled(), the methods here rely on object_ being set.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qv {

Transform& Component::transform() const { return object_->transform(); }

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  engine().onComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

RoutineId Component::startRoutine(Routine routine) {
  // A merely disabled component may still start one; on an inactive or destroyed object the
  // routine is dropped and the caller gets a default RoutineId.
  if (!object_->activeInHierarchy() || object_->isDestroyed()) {
    log("a routine was not started: object \"", object_->name(), "\" is inactive");
    return {};
  }
  return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { engine().routines().stop(id); }

void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

void Component::invoke(float delay, std::function<void()> call) {
  engine().delayedCalls().once(*this, delay, std::move(call));
}

void Component::invokeRepeating(float delay, float interval, std::function<void()> call) {
  engine().delayedCalls().repeating(*this, delay, interval, std::move(call));
}

void Component::cancelInvokes() { engine().delayedCalls().cancelAll(*this); }

}  // namespace qv
