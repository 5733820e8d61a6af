#pragma once
// The main menu's settings panel: the sound switch, shared with the pause panel through SettingPause::sound.

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

namespace qv {
class UiImage;
class UiLabel;
}  // namespace qv

class SettingStart : public qv::Component {
 public:
  /// Shows soundOn or soundOff.
  qv::UiImage* imgSound = nullptr;
  /// Shows "Sound On" or "Sound Off".
  qv::UiLabel* textSound = nullptr;
  /// The picture of sound on.
  qv::Sprite soundOn;
  /// The picture of sound off.
  qv::Sprite soundOff;

  /// Shows the sound setting as it stands.
  void onEnabled() override;
  /// The button sound, then sound off when it was on, else on.
  void ButtonSound();
  /// Hides the panel.
  void ButtonClose();

 private:
  void show(bool sound);
};
