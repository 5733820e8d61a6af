#pragma once
// The spinning inner part of a rotator.

#include "platform/core/Component.h"

class InsideItemXoay : public qv::Component {
 public:
  /// Turns counter-clockwise by 800 degrees per second of game time.
  void onUpdate() override;
};
