#pragma once
// The desktop's rewarded video: no video is played; readiness and the result come from the settings, and
// the result is reported at the start of the frame after the show.

#include "platform/services/RewardedVideo.h"

#include <utility>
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

  /// Reports a show asked for during an earlier frame.
  void onInput(Engine& engine) override;
  /// The frame that asked for a show is over: its answer is due next frame.
  void onEndFrame(Engine& engine) override;

 private:
  using Answer = std::pair<Done, VideoResult>;

  DesktopVideoSettings settings_;
  std::vector<Answer> asked_;  // shows asked for this frame
  std::vector<Answer> due_;    // shows of the last frame, answered next
};

}  // namespace qv
