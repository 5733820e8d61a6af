#pragma once
// A loading panel: the first time it is shown it loads the game scene asynchronously. Shown again before the
// load is done, it starts no second one.

#include "platform/core/Component.h"

class Loading : public qv::Component {
 public:
  /// Starts the load once.
  void onEnabled() override;

 private:
  qv::Routine loadGameScene();
  bool started_ = false;
};
