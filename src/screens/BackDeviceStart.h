#pragma once
// The main menu's device back key: what it does depends on `status`, set by the panel that opened last.

#include "platform/core/Component.h"

namespace qv {
class Input;
}

class OutGame;
class StartGame;

class BackDeviceStart : public qv::Component {
 public:
  /// The main menu.
  StartGame* startGame = nullptr;
  /// The quit confirmation.
  OutGame* outGame = nullptr;

  /// 0 menu idle, 1 quit confirmation open, 2 the more-games link or the promotion panel was opened.
  static int status;

  /// The menu opens idle.
  void onCreated() override;
  /// Acts on a back key that went down this frame, unless the loading panel is up.
  void onUpdate() override;

 private:
  const qv::Input* input_ = nullptr;  // found once when created
};
