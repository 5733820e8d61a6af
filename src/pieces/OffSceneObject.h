#pragma once
// Switches an effect off: after a set time of game time, or when asked. A laser beam also sounds its own
// laser while the sound setting is on.

#include "platform/core/Component.h"

namespace qv {
class AudioSource;
}

class OffSceneObject : public qv::Component {
 public:
  /// Play audioLazer when activated (laser beams).
  bool lazer = false;
  /// The beam's own laser sound; it must be live when this component is activated, so put it on the same
  /// object and before this component.
  qv::AudioSource* audioLazer = nullptr;
  /// Deactivate the object timeOff seconds after it is activated.
  bool offTime = false;
  /// Seconds of game time until deactivation.
  float timeOff = 0;

  /// Deactivates the object at once.
  void Off();

  /// Starts the timer if offTime, then the laser sound if lazer and the sound setting is on.
  void onEnabled() override;
};
