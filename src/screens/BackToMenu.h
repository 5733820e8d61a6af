#pragma once
// The menu confirmation over the pause panel: yes leaves the level for the menu, no goes back to the pause.

#include "platform/core/Component.h"

class BackToMenu : public qv::Component {
 public:
  /// Leaves for the menu scene, time running again.
  void ButtonYes();
  /// Back to the pause panel.
  void ButtonNo();

  /// The back key now declines.
  void onEnabled() override;
};
