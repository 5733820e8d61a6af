#include "services/Zev_AdManager2.h"

#include "platform/assets/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/net/NetworkReachability.h"
#include "platform/net/UrlOpener.h"
#include "services/RemoteSettingsHandler.h"
#include "services/VideoAdsController.h"

Zev_AdManager2* Zev_AdManager2::ads = nullptr;

namespace {
// A pointer left from an earlier run would make the next run's first manager remove itself as a
// copy.
qv::ResetOnNewRun resetAds{[] { Zev_AdManager2::ads = nullptr; }};
}

namespace {
constexpr float kFirstDelay = 0.5f;
constexpr float kSecondDelay = 2.0f;
}  // namespace

bool Zev_AdManager2::IsInternetConnection() {
  // With no manager there is no engine to ask, and the answer is false.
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
  // A copy being removed must not clear the pointer of the manager that stays.
  if (ads == this) ads = nullptr;
}

void Zev_AdManager2::Rate(qv::Engine& engine) {
  const auto* opener = engine.system<qv::UrlOpener>();
  if (!opener) {
    qv::logLine("rate: no URL opener");
    return;
  }
  const auto* settings = engine.system<qv::AppSettings>();
  opener->open(GetRateLink(settings ? settings->values() : qv::Settings()));
}

std::string Zev_AdManager2::GetRateLink(const qv::Settings& settings) {
  return settings.getString("storeWebUrl", "https://play.google.com") +
         "/store/apps/details?id=" + settings.getString("packageIdentifier", "com.Drovik.Quintavel");
}
