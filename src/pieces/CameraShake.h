#pragma once
// A short shake of the camera for the big moments: each kick adds to the shake (up to a cap), so a chain of
// blasts shakes harder than one, and it dies away within a fraction of a second in game time. The wobble is
// a fixed function of time, so a replay shakes the same.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ResetRegistry.h"

class CameraShake : public qv::Component {
 public:
  /// Largest offset of the camera, in world units, at full strength.
  float reach = 0.16f;
  /// Strength lost per second.
  float decay = 3.2f;

  /// Adds `strength` (0 to 1) to the shake of the camera in play; nothing when no camera shakes.
  static void kick(float strength);

  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;
  void onLateUpdate() override;

 private:
  void place(qv::Vec3 offset);

  static CameraShake* inPlay_;  // the one camera of the game scene, while it is enabled
  static qv::ResetOnNewRun forgetInPlay_;
  qv::Vec3 applied_;  // the offset standing now; taken off before the next, so others may move it
  float strength_ = 0;
  float clock_ = 0;
};
