/*
 * Waits, then deactivates the effect; the coroutine keeps only a reference to it, so the effect
 * must outlive the routine.
 */
#include "pieces/SwitchOffAfter.h"

#include "platform/core/SceneObject.h"

qv::Routine switchOffAfter(qv::SceneObject& effect, float seconds) {
  co_await qv::WaitSeconds{seconds};
  effect.setActive(false);
}
