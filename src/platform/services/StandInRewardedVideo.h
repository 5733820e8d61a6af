#pragma once
// The desktop's rewarded video: a local stand-in. A video is ready a short while after the service has
// been started, and only while the network check says the network is reachable. Showing one covers the
// screen with a stand-in that plays for a set time and has a skip control; it reports finished at the
// end, skipped when skipped. While it shows, it takes every touch and the back key and game time stands
// still (the time scale is left alone); its own times count unscaled time. A setting can force every
// show to end at once with one result, without the screen.

#include "platform/services/RewardedVideo.h"
#include "platform/services/VideoStandInScreen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Engine;
class Settings;

/// The stand-in's timings and answers.
struct StandInVideoSettings {
  float readySeconds = 1;                   ///< from the service's start (and each show's end) until a video is ready
  float playSeconds = 5;                    ///< how long the stand-in plays
  std::optional<VideoResult> forcedResult;  ///< every show ends so on the next frame, without the screen

  /// From "videoReadySeconds", "videoPlaySeconds" (numbers, 0 or more) and "videoForcedResult" ("finished",
  /// "skipped", "failed"; "" plays the video); a missing value keeps the default, a bad one is logged and keeps it too.
  static StandInVideoSettings fromSettings(const Settings& settings);
};

class StandInRewardedVideo : public RewardedVideo {
 public:
  StandInRewardedVideo(Engine& engine, StandInVideoSettings settings);

  /// The timings and answers in use.
  const StandInVideoSettings& settings() const { return settings_; }
  /// Changes them from the next show on.
  void setSettings(StandInVideoSettings settings) { settings_ = settings; }

  void initialize(std::string_view gameId, bool testMode) override;
  bool started() const override { return startedAt_.has_value(); }
  bool isReady() const override;
  void show(std::string_view placement, Done done) override;
  bool showing() const override { return screen_.isOpen(); }
  std::optional<VideoResult> lastResult() const override { return last_; }

  /// Whether the stand-in could play now: nothing on screen and the network check passes.
  bool canPlay() const;
  /// Plays the stand-in (or answers the forced result) whether or not this service has a video ready;
  /// for the other provider, which keeps its own readiness.
  void play(Done done);
  /// The skip control: ends the video on screen as skipped.
  void skip();
  /// The game id the service was started with.
  const std::string& gameId() const { return gameId_; }

  /// Answers forced shows and plays the one on screen.
  void onInput(Engine& engine) override;

 private:
  void end(VideoResult result);

  Engine& engine_;
  StandInVideoSettings settings_;
  VideoStandInScreen screen_;
  std::string gameId_;
  std::optional<double> startedAt_;  // unscaled time of the start
  double readyAt_ = 0;               // unscaled time a video is ready from
  double shownAt_ = 0;               // unscaled time the video on screen began
  struct Answer {
    Done done;
    VideoResult result;
    std::int64_t askedIn;  // the frame that was running when it was asked
  };

  Done done_;                    // the show on screen
  std::vector<Answer> answers_;  // shows that end without the screen, answered on a later frame
  std::optional<VideoResult> last_;
};

}  // namespace qv
