#include "screens/BackToMenu.h"

#include "game/BackStatus.h"
#include "game/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "screens/BackDeviceGame.h"
#include "screens/LeaveLevel.h"
#include "sound/ControlSound.h"

void BackToMenu::onEnabled() { BackDeviceGame::status = gameBack::kConfirmMenu; }

void BackToMenu::ButtonYes() {
  LeaveLevel(engine());
  engine().loadScene(sceneId::kMenu);
}

void BackToMenu::ButtonNo() {
  ControlSound::player().PlaySoundButton();
  BackDeviceGame::status = gameBack::kPaused;
  object().setActive(false);
}
