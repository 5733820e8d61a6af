#pragma once
// The values of the remote-configuration service the game reads.

#include "platform/core/Component.h"

class RemoteSettingsHandler : public qv::Component {
 public:
  static RemoteSettingsHandler* remoteSettingsHandler;

  bool display_home_ads = true;
  bool display_video_ads = true;
  int ball_bonus = 0;

  /// The handler's values, or the defaults while no handler exists.
  static const RemoteSettingsHandler& current();

  void onCreated() override { remoteSettingsHandler = this; }
  void onDestroyed() override {
    if (remoteSettingsHandler == this) remoteSettingsHandler = nullptr;
  }
};
