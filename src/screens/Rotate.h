#pragma once
// A spinner: turns its object about the Y axis at 100 degrees a second of game time.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Rotate : public qv::Component {
 public:
  /// The object's Euler angles as last applied, in degrees.
  qv::Vec3 angle{};

  /// Starts from the angles the object was given.
  void onSceneStart() override;
  /// Turns a step further.
  void onUpdate() override;
};
