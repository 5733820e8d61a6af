#include "screens/SettingPause.h"

#include "game/BackStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "screens/BackDeviceGame.h"
#include "sound/ControlSound.h"

namespace {

void show(qv::SceneObject* panel) {
  if (panel) panel->setActive(true);
}

}  // namespace

void SettingPause::onEnabled() { showSound(); }

void SettingPause::showSound() {
  if (imgSound) imgSound->setSprite(sound ? soundOn : soundOff);
  if (textSound) textSound->setText(sound ? "Sound On" : "Sound Off");
}

void SettingPause::ButSound() {
  ControlSound::player().PlaySoundButton();
  sound = !sound;
  ControlSound& player = ControlSound::player();
  sound ? player.OnSound() : player.OffSound();
  showSound();
}

void SettingPause::ButHowtoPlay() {
  ControlSound::player().PlaySoundButton();
  show(panelHowtoPlay);
}

void SettingPause::ButRetry() {
  ControlSound::player().PlaySoundButton();
  show(panelBackToRetry);
}

void SettingPause::ButtonMenu() { show(panelBackToMenu); }

void SettingPause::ButContinue() {
  ControlSound::player().PlaySoundButton();
  BackDeviceGame::status = gameBack::kPlaying;
  engine().time().setTimeScale(1);
  object().setActive(false);
}
