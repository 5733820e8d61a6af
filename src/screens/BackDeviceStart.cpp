#include "screens/BackDeviceStart.h"

#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Input.h"
#include "screens/OutGame.h"
#include "screens/StartGame.h"
#include "services/MoreAppController.h"
#include "services/ReviewClickWindow.h"

int BackDeviceStart::status = 0;

namespace {
qv::ResetOnNewRun resetStatus{[] { BackDeviceStart::status = 0; }};
}

void BackDeviceStart::onCreated() {
  status = 0;
  input_ = engine().system<qv::Input>();
}

void BackDeviceStart::onUpdate() {
  if (!input_ || !input_->backKeyDown()) return;
  if (startGame && startGame->loading()) return;  // the game scene is on its way
  if (ReviewClickWindow::isShowing()) {           // the rating prompt sits over every panel, so it goes first
    ReviewClickWindow::Close();
    return;
  }
  // The promotion panel covers the menu: back closes it and does nothing else.
  if (MoreAppController::isShowing && status != 2) {
    MoreAppController::HideSmartMoreApp();
    return;
  }
  switch (status) {
    case 0:
      if (startGame) startGame->ButtonOutGame();
      status = 1;
      break;
    case 1:
      if (outGame) outGame->ButtonNo();
      status = 0;
      break;
    case 2:
      MoreAppController::HideSmartMoreApp();
      status = outGame && outGame->object().activeInHierarchy() ? 1 : 0;
      break;
    default: break;
  }
}
