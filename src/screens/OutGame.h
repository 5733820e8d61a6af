#pragma once
// The quit confirmation of the main menu.

#include "platform/core/Component.h"

class OutGame : public qv::Component {
 public:
  /// The back key now closes this panel.
  void onEnabled() override;
  /// The button sound, then the application quits.
  void ButtonYes();
  /// The button sound, back key status 0, and the panel closes.
  void ButtonNo();
};
