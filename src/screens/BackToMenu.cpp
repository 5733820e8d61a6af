#include "screens/BackToMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "screens/BackDeviceGame.h"
#include "screens/LeaveLevel.h"
#include "sound/ControlSound.h"

namespace {
constexpr int kStatusPaused = 2;
constexpr int kStatusConfirmMenu = 6;
constexpr int kMenuScene = 2;
}  // namespace

void BackToMenu::onEnabled() { BackDeviceGame::status = kStatusConfirmMenu; }

void BackToMenu::ButtonYes() {
  LeaveLevel(engine());
  engine().loadScene(kMenuScene);
}

void BackToMenu::ButtonNo() {
  ControlSound::player().PlaySoundButton();
  BackDeviceGame::status = kStatusPaused;
  object().setActive(false);
}
