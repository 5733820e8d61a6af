#include "screens/ControlContinue.h"

#include "game/BackStatus.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "screens/BackDeviceGame.h"
#include "screens/ControlEndgame.h"
#include "services/Analytics.h"
#include "services/MoreAppController.h"
#include "services/VideoAdsController.h"
#include "sound/ControlSound.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {
constexpr float kLossDelay = 0.1f;
}  // namespace

void ControlContinue::onEnabled() {
  ending_ = false;
  MoreAppController::HideSmartMoreApp();  // the promotion never covers the panel the back key answers
  BackDeviceGame::status = gameBack::kContinueOffer;
  timeBuyRuby = timeBuyRubyStart;
  if (imgTimeRun) imgTimeRun->setFillAmount(1);
  showSecondsLeft();
  Analytics::logEvent("game_out_of_move");
  Analytics::logEventLevel("game_out_of_move_level", GameControll::levelPlaying);
}

void ControlContinue::onUpdate() {
  timeBuyRuby -= engine().time().deltaTime();
  // The ring gets the share left, so 2 of 8 seconds fill a quarter; a start time of 0 would divide
  // by zero and gives an empty ring instead.
  if (imgTimeRun) imgTimeRun->setFillAmount(timeBuyRubyStart > 0 ? timeBuyRuby / timeBuyRubyStart : 0);
  showSecondsLeft();
  if (timeBuyRuby <= 0) {
    ControlEndgame::win = false;
    endOffer();
  }
}

void ControlContinue::showSecondsLeft() {
  if (!txtTimeRun) return;
  // Rounded up so that 0 appears only when the time is gone: 7.2 shows 8 and 0.3 shows 1.
  const int seconds = std::max(0, static_cast<int>(std::ceil(timeBuyRuby)));
  if (seconds == secondsShown_) return;
  secondsShown_ = seconds;
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, seconds).ptr;
  txtTimeRun->setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void ControlContinue::ButtonClose() {
  ControlSound::player().PlaySoundButton();
  ControlEndgame::win = false;
  endOffer();
}

void ControlContinue::ButtonContinue() {
  Analytics::logEvent("watch_video");
  ControlSound::player().PlaySoundButton();
  VideoAdsController* ads = VideoAdsController::videoAdsController;
  if (ads && ads->isReady()) ads->ShowAd("");
  BackDeviceGame::status = gameBack::kLevelEnding;
}

void ControlContinue::endOffer() {
  // The panel stays active during the delay, so an expired countdown calls this every frame;
  // without the flag each call would start another ShowEndGame.
  if (ending_) return;
  ending_ = true;
  startRoutine(ShowEndGame());
}

qv::Routine ControlContinue::ShowEndGame() {
  co_await qv::WaitSeconds{kLossDelay};
  // The turn cycle's decline shows the loss panel; without a controller the panel is switched on here.
  if (GameControll::instane) {
    GameControll::instane->SkipAds();
  } else if (panelEndgame) {
    panelEndgame->setActive(true);
  }
  object().setActive(false);
}
