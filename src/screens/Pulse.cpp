/*
 * Derives the scale from the time since showing, so uneven frames add no drift.
 */
#include "screens/Pulse.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <cmath>

void Pulse::onEnabled() { since_ = engine().time().unscaledTime(); }

void Pulse::onUpdate() {
  const double t = engine().time().unscaledTime() - since_;
  // Starts at 0 and peaks half a swing later, about 0.42 seconds at rate 1.2.
  const float wave = 0.5f - 0.5f * static_cast<float>(std::cos(t * rate * 2 * 3.14159265358979));
  const float s = minScale + (maxScale - minScale) * wave;
  object().transform().setLocalScale({s, s, 1});
}
