#pragma once
// The desktop's rewarded video: no video is played; readiness and the result come from the settings, and
// the result is reported at the start of the frame after the one that asked (or that had just ended).

#include "platform/services/RewardedVideo.h"

#include <cstdint>
#include <vector>

namespace qv {

class Settings;

/// What the desktop provider answers.
struct DesktopVideoSettings {
  bool ready = true;                        ///< whether a video is ready
  VideoResult result = VideoResult::finished;  ///< how every show ends

  /// From the settings "rewardedVideoReady" (true or false) and "rewardedVideoResult" ("finished", "skipped"
  /// or "failed"); a missing value keeps the default, a bad one is logged and keeps it too.
  static DesktopVideoSettings fromSettings(const Settings& settings);
};

class DesktopRewardedVideo : public RewardedVideo {
 public:
  explicit DesktopRewardedVideo(DesktopVideoSettings settings = {}) : settings_(settings) {}

  /// The answers in use.
  const DesktopVideoSettings& settings() const { return settings_; }
  /// Changes the answers from the next show on.
  void setSettings(DesktopVideoSettings settings) { settings_ = settings; }

  bool isReady() const override { return settings_.ready; }
  void show(std::string_view placement, Done done) override;

  /// Answers the shows asked for before this frame.
  void onInput(Engine& engine) override;

 private:
  struct Answer {
    Done done;
    VideoResult result;
    std::int64_t askedIn;  // the frame that was running or had just run
  };

  DesktopVideoSettings settings_;
  std::vector<Answer> asked_;
  std::int64_t frame_ = 0;  // the latest frame begun
};

}  // namespace qv
