#pragma once
// The block-break effect: goes back to its pool one second after it starts.

#include "platform/core/Component.h"

class BrokenControl : public qv::Component {
 public:
  /// Starts the effect's one-second timer.
  void onEnabled() override;
};
