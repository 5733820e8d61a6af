#pragma once
// The leaderboards of endless play, beside the level board the "leaderboard.id" setting names.

#include <string>
#include <string_view>

namespace boards {
/// The board of the longest endless runs, in turns.
inline constexpr const char* kEndless = "endless";
/// The start of a day's challenge board ("daily-2027-01-03"), in turns.
inline constexpr const char* kDailyPrefix = "daily-";
/// The board of the challenge of `day`.
inline std::string daily(std::string_view day) { return kDailyPrefix + std::string(day); }
}  // namespace boards
