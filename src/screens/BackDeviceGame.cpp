#include "screens/BackDeviceGame.h"

#include "game/BackStatus.h"
#include "platform/core/Engine.h"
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

void BackDeviceGame::onCreated() {
  status = gameBack::kPlaying;
  input_ = engine().system<qv::Input>();
}

void BackDeviceGame::onUpdate() {
  if (!input_ || !input_->backKeyDown()) return;
  if (ReviewClickWindow::isShowing()) {  // the rating prompt sits over every panel, so it goes first
    ReviewClickWindow::Close();
    return;
  }
  switch (status) {
    case gameBack::kPlaying:
      if (gameControll) gameControll->ButtonPause();
      break;
    case gameBack::kPromotion:
      MoreAppController::HideSmartMoreApp();
      status = gameBack::kPlaying;
      break;
    case gameBack::kPaused:
      if (settingPause) settingPause->ButContinue();
      break;
    case gameBack::kEndPanel:
      if (controlEndgame) controlEndgame->ButtonClose();
      break;
    case gameBack::kContinueOffer:
      if (controlContinue) controlContinue->ButtonClose();
      break;
    case gameBack::kConfirmRetry:
      if (backToRetry) backToRetry->ButNo();
      break;
    case gameBack::kConfirmMenu:
      if (backToMenu) backToMenu->ButtonNo();
      break;
    case gameBack::kHowtoPlay:
      if (howToPlay) howToPlay->ButClose();
      break;
    case gameBack::kPieceCard:
      if (newPieceCard) newPieceCard->buttonGotIt();
      break;
    default: break;  // the level is ending or a video plays
  }
}
