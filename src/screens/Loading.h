#pragma once
// A loading panel: while it is shown it loads the game scene asynchronously.

#include "platform/core/Component.h"

class Loading : public qv::Component {
 public:
  void onEnabled() override;

 private:
  qv::Routine LoadGameScene();
};
