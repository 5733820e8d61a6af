/*
 * Stands in for a video by queueing each request with its result and frame number, then calling
 * back from onInput once a later frame has begun. The result is fixed when show is called, so
 * changing the settings afterwards does not alter requests already waiting.
 */
#include "platform/services/DesktopRewardedVideo.h"

#include "platform/assets/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <utility>

namespace qv {

const char* videoResultName(VideoResult result) {
  switch (result) {
    case VideoResult::finished: return "finished";
    case VideoResult::skipped: return "skipped";
    case VideoResult::failed: return "failed";
  }
  return "failed";
}

DesktopVideoSettings DesktopVideoSettings::fromSettings(const Settings& settings) {
  DesktopVideoSettings out;
  out.ready = settings.getBool("rewardedVideoReady", out.ready);
  if (!settings.contains("rewardedVideoResult")) return out;
  const std::string result = settings.getString("rewardedVideoResult", "");
  // Matching against videoResultName keeps the accepted spellings the same as the printed ones.
  for (const VideoResult candidate : {VideoResult::finished, VideoResult::skipped, VideoResult::failed}) {
    if (result == videoResultName(candidate)) {
      out.result = candidate;
      return out;
    }
  }
  log("settings '", settings.file().string(), "': rewardedVideoResult \"", result,
      "\" is not finished, skipped or failed; using finished");
  return out;
}

void DesktopRewardedVideo::show(std::string_view, Done done) {
  // A request without a callback is not queued, as there is nobody to answer.
  if (done) asked_.push_back({std::move(done), settings_.ready ? settings_.result : VideoResult::failed, frame_});
}

void DesktopRewardedVideo::onInput(Engine& engine) {
  frame_ = engine.time().frameCount();
  if (asked_.empty()) return;
  // Answers may ask for further shows; those wait for a later frame.
  std::vector<Answer> asked;
  asked.swap(asked_);
  for (Answer& answer : asked) {
    // A show stamped with frame 7 is held while the count is 7 and answered at 8.
    if (answer.askedIn < frame_) {
      answer.done(answer.result);
    } else {
      asked_.push_back(std::move(answer));
    }
  }
}

}  // namespace qv
