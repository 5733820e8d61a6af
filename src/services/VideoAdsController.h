#pragma once
// Shows the rewarded video that pays for a continue: starts the platform's rewarded-video service, hands
// it the show, and turns the result into the game's answer. A video watched to the end continues the
// lost attempt that asked for it, and nothing else.

#include "platform/core/Component.h"
#include "platform/services/RewardedVideo.h"

#include <cstdint>
#include <optional>
#include <string>

class VideoAdsController : public qv::Component {
 public:
  /// The video service's game id on Android (setting "ANDROID_GAME_ID").
  std::string ANDROID_GAME_ID;
  /// The game id on the other mobile platform (setting "IOS_GAME_ID"); not read by the game.
  std::string IOS_GAME_ID;

  /// The controller of the run, set when it is created; the video's answer goes to it.
  static VideoAdsController* videoAdsController;

  /// Starts the rewarded-video service with ANDROID_GAME_ID, test mode off.
  void InitializeVideoAds();
  /// Whether the rewarded-video service has a video ready.
  bool isReady() const;
  /// Shows a video for `zone` ("" the default placement) when one is ready; otherwise does nothing.
  void ShowAd(const std::string& zone);
  /// The service's answer: finished continues the level that asked, skipped and failed change nothing.
  void AdCallbackhandler(qv::VideoResult result);

  /// The first controller stays; a later copy removes its own object. Reads the game ids.
  void onCreated() override;
  /// Stops being the instance.
  void onDestroyed() override;

 private:
  qv::RewardedVideo* service_ = nullptr;  // the run's or its stand-in, found once when created
  std::optional<std::uint32_t> askedIn_;  // the attempt whose continue the show on its way pays for
};
