#include "pieces/InsideItemXoay.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace {

constexpr float kDegreesPerSecond = 800;

}  // namespace

void InsideItemXoay::onUpdate() {
  qv::Vec3 euler = transform().localEulerAngles();
  // Kept within a turn, so the angle never grows large enough to lose precision.
  euler.z = std::fmod(euler.z + kDegreesPerSecond * engine().time().deltaTime(), 360.0f);
  transform().setLocalEulerAngles(euler);
}
