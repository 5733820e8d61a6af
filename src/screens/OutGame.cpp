#include "screens/OutGame.h"

#include "game/BackStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "screens/BackDeviceStart.h"
#include "sound/ControlSound.h"

void OutGame::onEnabled() { BackDeviceStart::status = menuBack::kQuitConfirm; }

void OutGame::ButtonYes() {
  ControlSound::player().PlaySoundButton();
  engine().requestQuit();
}

void OutGame::ButtonNo() {
  ControlSound::player().PlaySoundButton();
  BackDeviceStart::status = menuBack::kIdle;
  object().setActive(false);
}
