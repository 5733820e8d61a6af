#include "services/VideoAdsController.h"

#include "level/GameControll.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/services/RewardedVideo.h"

VideoAdsController* VideoAdsController::videoAdsController = nullptr;

namespace {
qv::ResetOnNewRun resetController{[] { VideoAdsController::videoAdsController = nullptr; }};
}

void VideoAdsController::onCreated() {
  if (videoAdsController && videoAdsController != this) {
    engine().destroy(object());
    return;
  }
  videoAdsController = this;
}

void VideoAdsController::onDestroyed() {
  if (videoAdsController == this) videoAdsController = nullptr;
}

bool VideoAdsController::IsReady() const {
  const auto* service = engine().system<qv::RewardedVideo>();
  return service && service->isReady();
}

void VideoAdsController::ShowAd(const std::string& placement) {
  auto* service = engine().system<qv::RewardedVideo>();
  if (!service) {
    qv::logLine("rewarded video: no service to show a video");
    return;
  }
  // The answer may come after this scene has gone, so it looks the controller up when it arrives.
  service->show(placement, [](qv::VideoResult result) {
    if (result != qv::VideoResult::finished) {
      qv::log("rewarded video ", qv::videoResultName(result), ": no continue");
    } else if (GameControll::instane) {
      GameControll::instane->FinishAds();
    }
  });
}
