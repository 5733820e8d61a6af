#pragma once
// The pause panel. Its class-wide sound setting is on at every application start.

#include "platform/core/Component.h"

class SettingPause : public qv::Component {
 public:
  /// Sound on; not stored, so every run starts with sound.
  static bool sound;

  /// Back to play: time runs again and the panel closes.
  void ButContinue();
};
