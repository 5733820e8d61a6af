#pragma once
// Slides a panel's card in from the right when it opens, and out again before the panel hides.
// Positions are the card's anchored position in canvas reference pixels.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qv {
class RectTransform;
class SceneObject;
}  // namespace qv

class PanelSettingMove : public qv::Component {
 public:
  /// Where the card stood when the panel opened; it slides back there to close.
  qv::Vec2 posStart{};
  /// Where the card slides to: 500 to the left of posStart.
  qv::Vec2 target{};
  /// The panel hidden once the card is back.
  qv::SceneObject* panelSetting = nullptr;

  /// Slides in.
  void onEnabled() override;
  /// Puts the card back where it opened from.
  void onDisabled() override;
  /// Slides out, then hides panelSetting.
  void Move();

 private:
  qv::Routine slideTo(qv::Vec2 goal, bool hideAtGoal);
  qv::RectTransform* rect() const;
};
