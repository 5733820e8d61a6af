#pragma once
// Pays a watched video's reward: offers the continue to the level being played, which takes it for the lost
// attempt that has not used its continue (its offer or its loss panel on screen, `checkWatchedVideos` false).
// Any other time (after a retry or a scene change, in plain play, a second time) the reward is refused with one
// log line.

#include <cstdint>
#include <optional>
#include <string_view>

struct ContinueClaim;

class ContinueReward {
 public:
  /// Continues the lost attempt on screen (`GameControll.FinishAds`); false, logged, when there is none.
  static bool pay(std::string_view source);
  /// As `pay`, only when `askedIn` is the attempt now being played (empty: nobody asked for this reward).
  static bool payAskedIn(std::string_view source, std::optional<std::uint32_t> askedIn);

 private:
  static bool offer(ContinueClaim claim);
};
