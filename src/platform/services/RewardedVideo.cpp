/*
 * Turns video results into their names and back, with the spellings kept in one switch.
 */
#include "platform/services/RewardedVideo.h"

namespace qv {

const char* videoResultName(VideoResult result) {
  switch (result) {
    case VideoResult::finished: return "finished";
    case VideoResult::skipped: return "skipped";
    case VideoResult::failed: return "failed";
  }
  return "failed";
}

std::optional<VideoResult> videoResultNamed(std::string_view name) {
  // A new result must be listed here too, or its name is never recognised.
  for (const VideoResult candidate : {VideoResult::finished, VideoResult::skipped, VideoResult::failed}) {
    if (name == videoResultName(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace qv
