#pragma once
// The end-of-level panel's component. Its class-wide flag says whether the panel shows a win.

#include "platform/core/Component.h"

class ControlEndgame : public qv::Component {
 public:
  /// The end panel shows a win rather than a loss.
  static bool win;
};
