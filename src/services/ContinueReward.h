#pragma once
// Pays a watched video's reward: the continue of the level attempt that lost and has not used its
// continue (its offer or its loss panel on screen, `checkWatchedVideos` false). Any other time (after a
// retry or a scene change, in plain play, a second time) the reward is refused with one log line.

#include <cstdint>
#include <optional>
#include <string_view>

class ContinueReward {
 public:
  /// Continues the lost attempt on screen (`GameControll.FinishAds`); false, logged, when there is none.
  static bool pay(std::string_view source);
  /// As `pay`, only when `askedIn` is the attempt now being played (empty: nobody asked for this reward).
  static bool payAskedIn(std::string_view source, std::optional<std::uint32_t> askedIn);

 private:
  // Why no continue can be paid now; nullptr when it can.
  static const char* refusal();
  static bool pay(std::string_view source, const char* refused);
};
