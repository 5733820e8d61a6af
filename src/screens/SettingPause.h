#pragma once
// The pause panel: the sound toggle, the how-to-play pages, retry and menu (each behind a confirmation)
// and continue. Its class-wide sound setting is on at every application start.

#include "game/PlayState.h"
#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

namespace qv {
class SceneObject;
class UiImage;
class UiLabel;
}  // namespace qv

class SettingPause : public qv::Component {
 public:
  /// The picture of sound on.
  qv::Sprite soundOn;
  /// The picture of sound off.
  qv::Sprite soundOff;
  /// "Sound On" or "Sound Off".
  qv::UiLabel* textSound = nullptr;
  /// Shows soundOn or soundOff.
  qv::UiImage* imgSound = nullptr;
  /// The how-to-play panel.
  qv::SceneObject* panelHowtoPlay = nullptr;
  /// The retry confirmation.
  qv::SceneObject* panelBackToRetry = nullptr;
  /// The menu confirmation.
  qv::SceneObject* panelBackToMenu = nullptr;
  /// Sound on; not stored, so every run starts with sound.
  static inline bool& sound = playState.sound;

  /// Sound off when it was on, else on; the click is heard before the mute.
  void ButSound();
  /// Opens the how-to-play pages.
  void ButHowtoPlay();
  /// Asks whether to restart the level.
  void ButRetry();
  /// Asks whether to leave for the menu.
  void ButtonMenu();
  /// Back to play: time runs again and the panel closes.
  void ButContinue();

  /// Shows the sound setting as the panel opens.
  void onEnabled() override;

 private:
  void showSound();
};
