#pragma once
// The second rewarded-video provider: loads a video for its unit, shows it on request, and pays a
// continue when the provider reports a reward. Not called by the game's own code; a scene button may.

#include "platform/core/Component.h"

#include <string>

namespace qv {
class RewardedAd;
struct Reward;
}  // namespace qv

class AdManager : public qv::Component {
 public:
  /// The provider's application id (setting "adManagerApplicationId").
  std::string applicationId;
  /// The rewarded-video unit id (setting "rewardedAdId").
  std::string rewardedAdId;
  /// The provider's rewarded-video object, obtained on the first load.
  qv::RewardedAd* check_rewarded = nullptr;

  /// The first manager created; cleared when it goes.
  static AdManager* instance;
  /// A reward may be granted now.
  static bool cando;
  /// The reward handler has not yet been registered with the provider.
  static bool cando2;

  /// Shows the loaded video, or asks for one when none is loaded.
  void ShowRewarded();
  /// Loads the next video; registers the reward handler once per run.
  void RequestRewardBasedVideo();
  /// The provider's "rewarded" event: continues the lost level, then loads the next video.
  static void handleRewardBasedVideoRewarded(const qv::Reward& reward);

  /// The first manager is the instance; reads the ids.
  void onCreated() override;
  /// Starts the provider with the application id.
  void onSceneStart() override;
  /// Stops being the instance.
  void onDestroyed() override;
};
