#include "screens/SettingStart.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "screens/SettingPause.h"
#include "sound/ControlSound.h"

void SettingStart::onEnabled() { show(SettingPause::sound); }

void SettingStart::ButtonSound() {
  ControlSound& player = ControlSound::player();
  player.PlaySoundButton();  // before the mute, so turning sound off still clicks
  SettingPause::sound = !SettingPause::sound;
  show(SettingPause::sound);
  SettingPause::sound ? player.OnSound() : player.OffSound();
}

void SettingStart::ButtonClose() { object().setActive(false); }

void SettingStart::show(bool sound) {
  if (imgSound) imgSound->setSprite(sound ? soundOn : soundOff);
  if (textSound) textSound->setText(sound ? "Sound On" : "Sound Off");
}
