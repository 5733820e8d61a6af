#include "screens/SettingPause.h"

#include "pieces/ControlSound.h"
#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "screens/BackDeviceGame.h"

bool SettingPause::sound = true;

namespace {
qv::ResetOnNewRun resetSound{[] { SettingPause::sound = true; }};
}

void SettingPause::ButContinue() {
  if (ControlSound::instance) ControlSound::instance->PlaySoundButton();
  BackDeviceGame::status = 0;
  engine().time().setTimeScale(1);
  object().setActive(false);
}
