/*
 * Each activation starts switchOffAfter on its own object for kLifetime seconds.
 */
#include "pieces/BrokenControl.h"

#include "pieces/SwitchOffAfter.h"

namespace {
constexpr float kLifetime = 1.0f;
}

void BrokenControl::onEnabled() { startRoutine(switchOffAfter(object(), kLifetime)); }
