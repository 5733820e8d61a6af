#include "screens/SettingPause.h"

#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "screens/BackDeviceGame.h"
#include "sound/ControlSound.h"

bool SettingPause::sound = true;

namespace {

qv::ResetOnNewRun resetSound{[] { SettingPause::sound = true; }};

constexpr int kStatusPlaying = 0;

void playButtonSound() {
  if (ControlSound::instance) ControlSound::instance->PlaySoundButton();
}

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
  playButtonSound();
  sound = !sound;
  if (ControlSound* player = ControlSound::instance) sound ? player->OnSound() : player->OffSound();
  showSound();
}

void SettingPause::ButHowtoPlay() {
  playButtonSound();
  show(panelHowtoPlay);
}

void SettingPause::ButRetry() {
  playButtonSound();
  show(panelBackToRetry);
}

void SettingPause::ButtonMenu() { show(panelBackToMenu); }

void SettingPause::ButContinue() {
  playButtonSound();
  BackDeviceGame::status = kStatusPlaying;
  engine().time().setTimeScale(1);
  object().setActive(false);
}
