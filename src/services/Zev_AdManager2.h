#pragma once
// The ad manager, one per application run on the boot scene's object: starts the rewarded-video service
// 2.5 s after its scene start when "display_video_ads" allows, and answers the network check.

#include "platform/core/Component.h"

#include <string>

namespace qv {
class Engine;
class Settings;
}  // namespace qv

class Zev_AdManager2 : public qv::Component {
 public:
  /// The single manager of the run.
  static Zev_AdManager2* ads;

  /// Whether the platform reports the network reachable.
  static bool IsInternetConnection();
  /// The first manager stays and survives scene loads; a later copy removes its own object.
  void onCreated() override;
  /// Schedules the start of the video service: 0.5 s, then 2 s more.
  void onSceneStart() override;
  /// Stops being the instance.
  void onDestroyed() override;
  /// Opens the game's store page (`GetRateLink`) with the URL opener, which refuses and logs anything
  /// but an http, https or market link.
  static void Rate(qv::Engine& engine);
  /// The store's web details page of this app: setting "storeWebUrl", "/store/apps/details", "?id=" and
  /// setting "packageIdentifier".
  static std::string GetRateLink(const qv::Settings& settings);
};
