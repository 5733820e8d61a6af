#pragma once
// Fits the orthographic camera to narrow screens, so the field keeps its width: for 0.3 s after it is
// created it checks every 0.05 s, then it leaves the camera alone until the screen changes size (a desktop
// window dragged to another shape), when it fits the camera again from its own size.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qv {
class Camera;
}

class AutoResize : public qv::Component {
 public:
  /// Half the field's width in world units, kept visible on every screen at least as narrow as 9:16.
  float expectedFieldWidth = 4.7f;
  /// The camera it fits.
  qv::Camera* camera = nullptr;

  /// The camera's half height for a screen of `aspect` (width ÷ height) and `screenWidth` × `screenHeight`
  /// pixels: `expectedFieldWidth` × height ÷ width when the screen is at most 9:16 wide, else `current`.
  static float fittedSize(float expectedFieldWidth, float aspect, float screenWidth, float screenHeight, float current);

  /// Fits at once, then every 0.05 s until 0.3 s have passed.
  void onCreated() override;
  /// Fits the camera to the screen it draws on now.
  void Adjust();
  /// Fits the camera again when the screen it draws on has changed size since the last fit.
  void onUpdate() override;

 private:
  qv::Routine stopAdjusting();
  qv::Vec2 screen() const;

  float ownSize_ = 0;  // the camera's half height as the scene made it, before the first fit
  qv::Vec2 fittedScreen_;
};
