#include "platform/services/DesktopRewardedVideo.h"

#include "platform/assets/Settings.h"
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
  if (done) asked_.emplace_back(std::move(done), settings_.ready ? settings_.result : VideoResult::failed);
}

void DesktopRewardedVideo::onEndFrame(Engine&) {
  for (Answer& answer : asked_) due_.push_back(std::move(answer));
  asked_.clear();
}

void DesktopRewardedVideo::onInput(Engine&) {
  if (due_.empty()) return;
  // A callback may ask for another show; that one is answered a frame later.
  std::vector<Answer> answering;
  answering.swap(due_);
  for (Answer& answer : answering) answer.first(answer.second);
}

}  // namespace qv
