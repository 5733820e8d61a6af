#pragma once
// The rows of an endless run. Each turn brings one new top row, made from the run's seed and the turn
// alone, so every player of a seed (the daily challenge) meets the same board. Numbers rise with the turn
// as the ball count does, an extra ball comes with almost every row, and special pieces grow slowly
// more common.

#include "game/Layout.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace qv {

/// One row of cells by column (0 on the right): codes as level texts store them, and the blocks' numbers.
struct EndlessRow {
  std::array<std::int32_t, layout::kColumns> codes{};
  std::array<std::int32_t, layout::kColumns> values{};
};

/// The row that turn `turn` (from 1) of the run seeded by `seed` brings in.
EndlessRow endlessRow(std::uint64_t seed, int turn);

/// The seed of a calendar day's challenge, "YYYY-MM-DD" in UTC: the same on every machine.
std::uint64_t dailySeed(const std::string& day);

/// The UTC calendar day of `time`, "YYYY-MM-DD".
std::string calendarDay(std::chrono::system_clock::time_point time);

/// True for a day written "YYYY-MM-DD" with a month 1 to 12 and a day that month has.
bool isCalendarDay(const std::string& day);

}  // namespace qv
