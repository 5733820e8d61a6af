#include "screens/OutGame.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "screens/BackDeviceStart.h"
#include "sound/ControlSound.h"

void OutGame::onEnabled() { BackDeviceStart::status = 1; }

void OutGame::ButtonYes() {
  ControlSound::player().PlaySoundButton();
  engine().requestQuit();
}

void OutGame::ButtonNo() {
  ControlSound::player().PlaySoundButton();
  BackDeviceStart::status = 0;
  object().setActive(false);
}
