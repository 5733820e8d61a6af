#pragma once
// A rewarded-video service: started once with the game's id, says whether a video is ready and shows one,
// reporting how it ended on a later frame. Providers are engine systems, so the game reaches one with
// engine.system<RewardedVideo>().

#include "platform/core/EngineSystem.h"

#include <functional>
#include <optional>
#include <string_view>

namespace qv {

/// How a rewarded video ended.
enum class VideoResult {
  finished,  ///< watched to the end: the reward is earned
  skipped,   ///< closed early: no reward
  failed,    ///< could not be shown: no reward
};

/// The name of a result, as the settings and the log spell it.
const char* videoResultName(VideoResult result);
/// The result of that name; empty for any other text.
std::optional<VideoResult> videoResultNamed(std::string_view name);

class RewardedVideo : public EngineSystem {
 public:
  /// Called once with the result of a show.
  using Done = std::function<void(VideoResult)>;

  /// Starts the service for `gameId`; videos become ready some time later. Later calls change nothing.
  virtual void initialize(std::string_view gameId, bool testMode) = 0;
  /// Whether the service has been started.
  virtual bool started() const = 0;
  /// Whether a video can be shown now.
  virtual bool isReady() const = 0;
  /// Shows a video for `placement` ("" the default one); `done` gets the result on a later frame, never
  /// inside this call.
  virtual void show(std::string_view placement, Done done) = 0;
  /// Whether a video is on screen now.
  virtual bool showing() const = 0;
  /// How the last show ended; empty before the first.
  virtual std::optional<VideoResult> lastResult() const = 0;
};

}  // namespace qv
