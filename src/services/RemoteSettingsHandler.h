#pragma once
// The values of the remote-configuration service the game reads, kept on the run-long ad object so the
// run's first level start already has the cached ones.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace qv {
class RemoteConfig;
}

class RemoteSettingsHandler : public qv::Component {
 public:
  /// The first handler created; cleared when it goes.
  static RemoteSettingsHandler* remoteSettingsHandler;

  /// Shows the promotion panel 2 s after the run's first game scene start.
  bool display_home_ads = true;
  /// Starts the rewarded-video service; when false no video is ever ready and no continue is offered.
  bool display_video_ads = true;
  /// Balls added to the count at each level start, a resumed one included.
  int ball_bonus = 0;

  /// The handler's values, or the defaults while no handler exists.
  static const RemoteSettingsHandler& current();
  /// Registers the game's keys with their types, defaults and ranges, before the service starts.
  static void registerKeys(qv::RemoteConfig& config);

  /// Reads the three values from the service.
  void HandleRemoteUpdate();

  /// The first handler stays the instance.
  void onCreated() override {
    if (!remoteSettingsHandler) remoteSettingsHandler = this;
  }
  /// Follows the service's updates and reads the values once.
  void onSceneStart() override;
  /// Stops following the service and stops being the instance.
  void onDestroyed() override;

 private:
  qv::RemoteConfig* config_ = nullptr;
  qv::Event::Token updates_ = 0;
};
