#include "services/VideoAdsController.h"

#include "game/PlayState.h"
#include "platform/assets/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/services/NullServices.h"
#include "services/ContinueReward.h"

VideoAdsController* VideoAdsController::videoAdsController = nullptr;

namespace {
qv::ResetOnNewRun resetController{[] { VideoAdsController::videoAdsController = nullptr; }};
}

void VideoAdsController::onCreated() {
  service_ = &qv::service<qv::RewardedVideo>(engine());
  if (videoAdsController && videoAdsController != this) {
    engine().destroy(object());
    return;
  }
  videoAdsController = this;
  if (const auto* settings = engine().system<qv::AppSettings>()) {
    ANDROID_GAME_ID = settings->values().getString("ANDROID_GAME_ID", "");
    IOS_GAME_ID = settings->values().getString("IOS_GAME_ID", "");
  }
}

void VideoAdsController::onDestroyed() {
  if (videoAdsController == this) videoAdsController = nullptr;
}

void VideoAdsController::InitializeVideoAds() {
  if (ANDROID_GAME_ID.empty()) qv::logLine("rewarded video: no ANDROID_GAME_ID in the settings");
  service_->initialize(ANDROID_GAME_ID, false);
}

bool VideoAdsController::isReady() const { return service_->isReady(); }

void VideoAdsController::ShowAd(const std::string& zone) {
  if (!service_->isReady()) return;
  askedIn_ = playState.attempts;
  // The answer may come after this object has gone: it goes to whichever controller exists then.
  service_->show(zone, [](qv::VideoResult result) {
    if (videoAdsController) {
      videoAdsController->AdCallbackhandler(result);
    } else {
      qv::log("rewarded video ", qv::videoResultName(result), ": no controller is left to take it");
    }
  });
}

void VideoAdsController::AdCallbackhandler(qv::VideoResult result) {
  const std::optional<std::uint32_t> asked = askedIn_;
  askedIn_.reset();
  switch (result) {
    case qv::VideoResult::finished:
      qv::logLine("Ad Finished. Rewarding player...");
      ContinueReward::payAskedIn("rewarded video", asked);
      break;
    case qv::VideoResult::skipped: qv::logLine("Ad skipped. Son, I am dissapointed in you"); break;
    case qv::VideoResult::failed: qv::logLine("I swear this has never happened to me before"); break;
  }
}
