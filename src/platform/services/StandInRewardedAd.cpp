#include "platform/services/StandInRewardedAd.h"

#include "platform/core/Engine.h"
#include "platform/services/StandInRewardedVideo.h"

namespace qv {

bool StandInRewardedAd::initialize(std::string_view applicationId, std::string& error) {
  if (applicationId.empty()) {
    error = "no application id";
    return false;
  }
  if (!startedAt_) startedAt_ = engine_.time().unscaledTime();
  return true;
}

bool StandInRewardedAd::load(std::string_view unitId, std::string& error) {
  if (!startedAt_) {
    error = "the provider has not been started";
  } else if (unitId.empty()) {
    error = "no rewarded-video unit id";
  } else {
    unitId_ = unitId;
    return true;
  }
  return false;
}

bool StandInRewardedAd::isLoaded() const {
  // load stores a unit only after a start, so testing it first guarantees that startedAt_ holds a
  // value.
  return !unitId_.empty() && engine_.time().unscaledTime() >= *startedAt_ + video_.settings().readySeconds &&
         video_.canPlay();
}

bool StandInRewardedAd::show(std::string& error) {
  if (!isLoaded()) {
    error = "no video loaded";
    return false;
  }
  unitId_.clear();
  video_.play([this](VideoResult result) {
    if (result != VideoResult::finished) return;
    const Reward reward{"reward", 1};
    for (const RewardHandler& handler : handlers_) handler(reward);
  });
  return true;
}

}  // namespace qv
