#pragma once
// The retry confirmation over the pause panel: yes restarts the level in place, no goes back to the pause.

#include "platform/core/Component.h"

namespace qv {
class SceneObject;
}

class BackToRetry : public qv::Component {
 public:
  /// The pause panel.
  qv::SceneObject* panelPause = nullptr;

  /// Restarts the level with its starting balls, without reloading the scene.
  void ButYes();
  /// Back to the pause panel.
  void ButNo();

  /// The back key now declines.
  void onEnabled() override;
};
