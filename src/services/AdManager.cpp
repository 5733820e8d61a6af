#include "services/AdManager.h"

#include "platform/assets/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/services/NullServices.h"
#include "services/ContinueReward.h"

AdManager* AdManager::instance = nullptr;
bool AdManager::cando = true;
bool AdManager::cando2 = true;

namespace {
qv::ResetOnNewRun resetAdManager{[] {
  AdManager::instance = nullptr;
  AdManager::cando = true;
  AdManager::cando2 = true;
}};
}  // namespace

void AdManager::onCreated() {
  if (!instance) instance = this;
  if (const auto* settings = engine().system<qv::AppSettings>()) {
    applicationId = settings->values().getString("adManagerApplicationId", "");
    rewardedAdId = settings->values().getString("rewardedAdId", "");
  }
}

void AdManager::onDestroyed() {
  // Only the current instance clears the pointer, so destroying a duplicate leaves it intact.
  if (instance == this) instance = nullptr;
}

void AdManager::onSceneStart() {
  if (std::string error; !qv::service<qv::RewardedAd>(engine()).initialize(applicationId, error)) {
    qv::log("second rewarded video: cannot start: ", error);
  }
}

void AdManager::ShowRewarded() {
  std::string error;
  // The pointer is null until the first request, so a first call only starts a load; the video is
  // not shown by itself once it arrives.
  if (check_rewarded && check_rewarded->isLoaded()) {
    if (!check_rewarded->show(error)) qv::log("second rewarded video: cannot show: ", error);
    return;
  }
  RequestRewardBasedVideo();
}

void AdManager::RequestRewardBasedVideo() {
  check_rewarded = engine().system<qv::RewardedAd>();
  if (!check_rewarded) {  // the handler waits for a provider to register with
    qv::logLine("second rewarded video: no provider");
    return;
  }
  if (std::string error; !check_rewarded->load(rewardedAdId, error)) {
    qv::log("second rewarded video: cannot load: ", error);
  }
  if (cando2) {
    cando2 = false;
    check_rewarded->addRewardHandler(&AdManager::handleRewardBasedVideoRewarded);
  }
}

// The reward's type and amount buy nothing but the continue.
void AdManager::handleRewardBasedVideoRewarded(const qv::Reward&) {
  if (!cando || cando2) return;
  cando = false;
  ContinueReward::pay("second rewarded video");
  cando = true;
  if (instance) instance->RequestRewardBasedVideo();
}
