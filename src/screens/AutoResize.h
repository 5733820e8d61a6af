#pragma once
// Fits the orthographic camera to narrow screens, so the field keeps its width: for 0.3 s after it is
// created it checks every 0.05 s, then it leaves the camera alone.

#include "platform/core/Component.h"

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

 private:
  qv::Routine stopAdjusting();
};
