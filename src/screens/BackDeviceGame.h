#pragma once
// The game scene's back-key handler; every panel sets `status` when it opens.

#include "platform/core/Component.h"

class BackDeviceGame : public qv::Component {
 public:
  /// What the back key does: 0 playing with no panel open, 1 the promotion panel is up, ...
  static int status;

  void onCreated() override { status = 0; }
};
