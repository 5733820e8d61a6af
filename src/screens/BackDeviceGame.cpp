#include "screens/BackDeviceGame.h"

#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/ui/Input.h"
#include "play/GameControll.h"
#include "screens/BackToMenu.h"
#include "screens/BackToRetry.h"
#include "screens/ControlContinue.h"
#include "screens/ControlEndgame.h"
#include "screens/HowtoPlay.h"
#include "screens/NewPieceCard.h"
#include "screens/SettingPause.h"
#include "services/MoreAppController.h"
#include "services/ReviewClickWindow.h"

int BackDeviceGame::status = 0;

namespace {
qv::ResetOnNewRun resetStatus{[] { BackDeviceGame::status = 0; }};
constexpr int kStatusPlaying = 0;
}  // namespace

void BackDeviceGame::onCreated() {
  status = 0;
  input_ = engine().system<qv::Input>();
}

void BackDeviceGame::onUpdate() {
  if (!input_ || !input_->backKeyDown()) return;
  if (ReviewClickWindow::isShowing()) {  // the rating prompt sits over every panel, so it goes first
    ReviewClickWindow::Close();
    return;
  }
  switch (status) {
    case 0:
      if (gameControll) gameControll->ButtonPause();
      break;
    case 1:
      MoreAppController::HideSmartMoreApp();
      status = kStatusPlaying;
      break;
    case 2:
      if (settingPause) settingPause->ButContinue();
      break;
    case 3:
      if (controlEndgame) controlEndgame->ButtonClose();
      break;
    case 4:
      if (controlContinue) controlContinue->ButtonClose();
      break;
    case 5:
      if (backToRetry) backToRetry->ButNo();
      break;
    case 6:
      if (backToMenu) backToMenu->ButtonNo();
      break;
    case 7:
      if (howToPlay) howToPlay->ButClose();
      break;
    case 8:
      if (newPieceCard) newPieceCard->buttonGotIt();
      break;
    default: break;  // the level is ending or a video plays
  }
}
