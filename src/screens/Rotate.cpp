/*
 * Adds to its own stored angle and writes all three axes each frame, overwriting rotation set
 * elsewhere.
 */
#include "screens/Rotate.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kDegreesPerSecond = 100;
}

void Rotate::onSceneStart() { angle = transform().localEulerAngles(); }

void Rotate::onUpdate() {
  angle.y += kDegreesPerSecond * engine().time().deltaTime();
  transform().setLocalEulerAngles(angle);
}
