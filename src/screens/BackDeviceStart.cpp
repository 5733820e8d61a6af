#include "screens/BackDeviceStart.h"

#include "game/BackStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Panel.h"
#include "platform/ui/UiSystem.h"
#include "screens/OutGame.h"
#include "screens/StartGame.h"
#include "services/MoreAppController.h"
#include "services/ReviewClickWindow.h"

int BackDeviceStart::status = menuBack::kIdle;

namespace {
qv::ResetOnNewRun resetStatus{[] { BackDeviceStart::status = menuBack::kIdle; }};
}

void BackDeviceStart::onCreated() {
  status = menuBack::kIdle;
  input_ = engine().system<qv::Input>();
  ui_ = engine().system<qv::UiSystem>();
}

void BackDeviceStart::onUpdate() {
  if (!input_ || !input_->backKeyDown()) return;
  if (startGame && startGame->loading()) return;  // the game scene is on its way
  if (ReviewClickWindow::isShowing()) {           // the rating prompt sits over every panel, so it goes first
    ReviewClickWindow::Close();
    return;
  }
  // The promotion panel covers the menu: back closes it and does nothing else.
  if (MoreAppController::isShowing && status != menuBack::kLinkOpened) {
    MoreAppController::HideSmartMoreApp();
    return;
  }
  if (status != menuBack::kLinkOpened && closeTopmostPanel()) return;
  switch (status) {
    case menuBack::kIdle:
      if (anyPanelOpen()) break;  // only the bare menu asks to quit
      if (startGame) startGame->ButtonOutGame();
      status = menuBack::kQuitConfirm;
      break;
    case menuBack::kQuitConfirm:
      if (outGame) outGame->ButtonNo();
      status = menuBack::kIdle;
      break;
    case menuBack::kLinkOpened:
      MoreAppController::HideSmartMoreApp();
      status = outGame && outGame->object().activeInHierarchy() ? menuBack::kQuitConfirm : menuBack::kIdle;
      break;
    default: break;
  }
}

bool BackDeviceStart::closeTopmostPanel() const {
  if (!anyPanelOpen()) return false;
  const qv::SceneObject* top = &ui_->panels().back()->object();
  for (const auto& [panel, close] : closers_) {
    if (panel == top) return close->click();
  }
  return false;
}

bool BackDeviceStart::anyPanelOpen() const { return ui_ && !ui_->panels().empty(); }
