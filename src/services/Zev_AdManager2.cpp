#include "services/Zev_AdManager2.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/net/NetworkReachability.h"
#include "services/RemoteSettingsHandler.h"
#include "services/VideoAdsController.h"

Zev_AdManager2* Zev_AdManager2::ads = nullptr;

namespace {
qv::ResetOnNewRun resetAds{[] { Zev_AdManager2::ads = nullptr; }};
}

namespace {
constexpr float kFirstDelay = 0.5f;
constexpr float kSecondDelay = 2.0f;
}  // namespace

bool Zev_AdManager2::IsInternetConnection() {
  const auto* network = ads ? ads->engine().system<qv::NetworkReachability>() : nullptr;
  return network && network->isReachable();
}

void Zev_AdManager2::onCreated() {
  if (ads && ads != this) {
    engine().destroy(object());
    return;
  }
  ads = this;
  engine().keepAcrossScenes(object());
}

void Zev_AdManager2::onSceneStart() {
  if (ads != this) return;
  invoke(kFirstDelay, [this] {
    invoke(kSecondDelay, [] {
      // Read now: a value that turns the service on later in the run no longer starts it.
      if (!RemoteSettingsHandler::current().display_video_ads) {
        qv::logLine("rewarded video: display_video_ads is false; the service is not started in this run");
      } else if (VideoAdsController::videoAdsController) {
        VideoAdsController::videoAdsController->InitializeVideoAds();
      }
    });
  });
}

void Zev_AdManager2::onDestroyed() {
  if (ads == this) ads = nullptr;
}
