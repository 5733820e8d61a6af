#pragma once
// The cross-promotion panel.

#include "platform/core/Component.h"

class MoreAppController : public qv::Component {
 public:
  static MoreAppController* instance;

  /// Opens the promotion panel when it has something to show; returns whether it opened.
  static bool ShowSmartMoreApp();
  /// Closes the promotion panel; nothing to close while it never opens.
  static void HideSmartMoreApp();
};
