#pragma once
// The timer of the short-lived effects: started when an effect is activated, it hands the effect back to
// its pool. Run it as a routine of a component on the effect, so that an effect switched off early
// (a level left mid-effect) takes no stale timer back into play.

#include "platform/core/Routine.h"

namespace qv {
class SceneObject;
}

/// Waits `seconds` of game time (held while paused), then deactivates `effect`.
qv::Routine switchOffAfter(qv::SceneObject& effect, float seconds);
