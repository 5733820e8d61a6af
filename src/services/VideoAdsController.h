#pragma once
// Shows the rewarded video that pays for a continue: hands the request to the platform's rewarded-video
// service, and a video watched to the end continues the level.

#include "platform/core/Component.h"

#include <string>

class VideoAdsController : public qv::Component {
 public:
  static VideoAdsController* videoAdsController;

  /// Whether the rewarded-video service has a video ready.
  bool IsReady() const;
  /// Shows a rewarded video for `placement` ("" the default); finished continues the level
  /// (`GameControll.FinishAds`), skipped or failed changes nothing.
  void ShowAd(const std::string& placement);

  /// The first controller stays; a later copy removes its own object.
  void onCreated() override;
  void onDestroyed() override;
};
