// libFuzzer target: any bytes as the reminders file. A damaged file or entry is skipped, never trusted:
// what is loaded can be asked what falls due at any time, and what the schedule keeps is what the next
// start reads.

#include "FuzzSupport.h"
#include "platform/services/ReminderSchedule.h"

#include <chrono>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = qv::fuzz::scratchFile(qv::ReminderSchedule::kFileName, qv::fuzz::textOf(data, size));
  qv::Random random(7);
  qv::ReminderSchedule schedule(file, random);
  const std::size_t loaded = schedule.pending();
  using Clock = std::chrono::system_clock;
  const Clock::time_point now = Clock::time_point{} + std::chrono::hours(24 * 365 * 56);  // in 2026
  const auto fallen = schedule.due(now);
  qv::fuzz::check(fallen.size() <= loaded, "no more fall due than were pending");
  schedule.due(now + std::chrono::hours(24 * 365 * 50));  // the far side of the range a clock may show
  qv::ReminderSchedule reopened(file, random);
  qv::fuzz::check(reopened.pending() == schedule.pending(), "the next start reads what the schedule keeps");
  return 0;
}
