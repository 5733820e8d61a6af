#include "platform/services/ReminderSchedule.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono;
using Kind = ReminderRule::Kind;

// Wednesday 2026-12-23 15:00:00 UTC
const system_clock::time_point kWed = sys_days(year(2026) / December / 23) + hours(15);

struct DueCase {
  const char* name;
  ReminderRule rule;
  // The order matters, because a check that finds a reminder due changes what the later ones can
  // find.
  std::vector<std::pair<seconds, int>> checks;  // (time after kWed, reminders falling due then), in order
};

ReminderRule afterDelay(seconds delay, bool repeating) {
  ReminderRule rule;
  rule.kind = Kind::AfterDelay;
  rule.delay = delay;
  rule.repeating = repeating;
  return rule;
}
// The interval counts for repeating reminders, stepping on from date; by default it is 86400
// seconds, one day.
ReminderRule atDate(system_clock::time_point date, bool repeating, seconds interval = seconds(86400)) {
  ReminderRule rule;
  rule.kind = Kind::AtDate;
  rule.date = date;
  rule.interval = interval;
  rule.repeating = repeating;
  return rule;
}
ReminderRule atTimeOfDay(seconds timeOfDay, bool repeating) {
  ReminderRule rule;
  rule.kind = Kind::AtTimeOfDay;
  rule.timeOfDay = timeOfDay;
  rule.repeating = repeating;
  return rule;
}
// Weekdays run from 0 for Sunday to 6 for Saturday, so the Wednesday the tests start on is 3.
ReminderRule onWeekday(int weekday, seconds timeOfDay, bool repeating) {
  ReminderRule rule;
  rule.kind = Kind::OnWeekday;
  rule.weekday = weekday;
  rule.timeOfDay = timeOfDay;
  rule.repeating = repeating;
  return rule;
}

constexpr seconds kDay{86400};
// Two days on is Friday 15:00; six hours less gives 09:00, 42 hours after the start.
constexpr seconds kFri9 = 2 * kDay - hours(6);  // Friday 09:00 from Wednesday 15:00

class ReminderDueTimes : public ::testing::TestWithParam<DueCase> {};

TEST_P(ReminderDueTimes, FallDueAtTheirTimesAndSurviveARestart) {
  const DueCase& c = GetParam();
  test::TempDir dir;
  const auto file = dir.path() / ReminderSchedule::kFileName;
  Random random(1);
  // The result is not checked, since the table also has a past one-time date, which schedule()
  // refuses and which then must never fall due.
  ReminderSchedule(file, random).schedule({"Come back", {"a", "b"}, c.rule}, kWed);
  for (const auto& [after, count] : c.checks) {
    ReminderSchedule schedule(file, random);  // a fresh run each time: the file carries the state
    EXPECT_EQ(schedule.due(kWed + after).size(), static_cast<std::size_t>(count)) << "at +" << after.count() << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReminderDueTimes,
    ::testing::Values(
        DueCase{"delayOnce", afterDelay(seconds(60), false), {{seconds(59), 0}, {seconds(60), 1}, {seconds(600), 0}}},
        DueCase{"delayRepeating",
                afterDelay(seconds(60), true),
                {{seconds(60), 1},
                 {seconds(119), 0},
                 {seconds(120), 1},
                 {seconds(1000), 1},
                 {seconds(1019), 0},
                 {seconds(1020), 1}}},
        DueCase{"dateOnce", atDate(kWed + hours(3), false), {{hours(3) - seconds(1), 0}, {hours(3), 1}, {kDay, 0}}},
        // Every start schedules afresh, so a date already past must not fire at each one.
        DueCase{"fixedDatePassedOnceNeverFires", atDate(kWed - kDay, false), {{seconds(0), 0}, {kDay, 0}}},
        DueCase{"fixedDatePassedRepeatingFiresAtItsNextTime",
                atDate(kWed - kDay - hours(1), true),
                {{seconds(0), 0}, {hours(23) - seconds(1), 0}, {hours(23), 1}, {kDay + hours(23), 1}}},
        DueCase{"timeOfDayLaterToday",
                atTimeOfDay(hours(18), false),
                {{hours(3) - seconds(1), 0}, {hours(3), 1}, {kDay + hours(3), 0}}},
        DueCase{
            "timeOfDayPassedIsTomorrow", atTimeOfDay(hours(9), false), {{hours(18) - seconds(1), 0}, {hours(18), 1}}},
        DueCase{"timeOfDayDaily",
                atTimeOfDay(hours(9), true),
                {{hours(18), 1}, {kDay + hours(18) - seconds(1), 0}, {kDay + hours(18), 1}}},
        DueCase{"dateDaily", atDate(kWed + hours(1), true), {{hours(1), 1}, {kDay, 0}, {kDay + hours(1), 1}}},
        DueCase{"fridayMorning",
                onWeekday(5, hours(9), false),
                {{kFri9 - seconds(1), 0}, {kFri9, 1}, {kFri9 + 7 * kDay, 0}}},
        DueCase{
            "fridayWeekly", onWeekday(5, hours(9), true), {{kFri9, 1}, {kFri9 + 6 * kDay, 0}, {kFri9 + 7 * kDay, 1}}},
        DueCase{"todayLater", onWeekday(3, hours(16), false), {{minutes(59), 0}, {hours(1), 1}}},
        DueCase{"todayEarlierIsNextWeek", onWeekday(3, hours(14), false), {{6 * kDay, 0}, {7 * kDay - hours(1), 1}}},
        DueCase{"sundayMidnight",
                onWeekday(0, seconds(0), false),
                {{4 * kDay - hours(15) - seconds(1), 0}, {4 * kDay - hours(15), 1}}}),
    [](const ::testing::TestParamInfo<DueCase>& each) { return std::string(each.param.name); });

TEST(ReminderSchedule, RefusesRemindersThatCouldNeverShow) {
  test::TempDir dir;
  Random random(1);
  ReminderSchedule schedule(dir.path() / ReminderSchedule::kFileName, random);
  // Capturing starts after the schedule is open, so the seven lines counted below are one for each
  // refusal.
  test::LogCapture logs;
  // This one has no text to show; the next would repeat after zero seconds.
  EXPECT_FALSE(schedule.schedule({"t", {}, afterDelay(seconds(5), false)}, kWed));
  EXPECT_FALSE(schedule.schedule({"t", {"x"}, afterDelay(seconds(0), true)}, kWed));
  // 7 is past the last weekday, and 24:00 is past the last time of day, which must stay below 24
  // hours.
  EXPECT_FALSE(schedule.schedule({"t", {"x"}, onWeekday(7, hours(1), false)}, kWed));
  EXPECT_FALSE(schedule.schedule({"t", {"x"}, onWeekday(1, hours(24), false)}, kWed));
  // Two hundred years ahead is beyond what the schedule accepts.
  EXPECT_FALSE(schedule.schedule({"t", {"x"}, afterDelay(hours(24 * 365 * 200), false)}, kWed));
  EXPECT_FALSE(schedule.schedule({"t", {"x"}, atTimeOfDay(hours(24), true)}, kWed));
  // One second in the past is enough to refuse a one-time date.
  EXPECT_FALSE(schedule.schedule({"t", {"x"}, atDate(kWed - seconds(1), false)}, kWed));
  EXPECT_EQ(schedule.pending(), 0u);
  EXPECT_EQ(logs.lines().size(), 7u);
}

TEST(ReminderSchedule, CancelAllClearsTheFileToo) {
  test::TempDir dir;
  const auto file = dir.path() / ReminderSchedule::kFileName;
  Random random(1);
  {
    ReminderSchedule schedule(file, random);
    schedule.schedule({"t", {"x"}, afterDelay(seconds(5), true)}, kWed);
    schedule.cancelAll();
  }
  ReminderSchedule reopened(file, random);
  EXPECT_EQ(reopened.pending(), 0u);
  // A reminder repeating after 5 seconds would surely be due a day later, had it stayed in the
  // file.
  EXPECT_TRUE(reopened.due(kWed + kDay).empty());
}

TEST(ReminderSchedule, TextsComeFromTheListInTheSeedsOrder) {
  // Each call has its own folder and its own Random, so the seed is the one thing that differs
  // between two sequences.
  const auto picks = [](std::uint64_t seed) {
    test::TempDir dir;
    Random random(seed);
    ReminderSchedule schedule(dir.path() / ReminderSchedule::kFileName, random);
    schedule.schedule({"t", {"one", "two", "three"}, afterDelay(seconds(1), true)}, kWed);
    std::vector<std::string> texts;
    // The reminder repeats after one second and is asked once a second, so each look yields one
    // text and sixty make the sequence.
    for (int i = 1; i <= 60; ++i) {
      for (const DueReminder& due : schedule.due(kWed + seconds(i))) texts.push_back(due.text);
    }
    return texts;
  };
  const auto first = picks(7);
  ASSERT_EQ(first.size(), 60u);
  // Over sixty picks each of the three texts has to turn up at least once. The same seed must then
  // repeat the sequence, and another seed must change it.
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"one", "two", "three"}));
  EXPECT_EQ(picks(7), first);
  EXPECT_NE(picks(8), first);
}

TEST(ReminderSchedule, ADamagedFileStartsEmptyWithALogLine) {
  for (const char* text :
       {"not json", R"({"reminders": 3})", R"({"reminders": [{"title": "t", "texts": [], "next": 0, "interval": 0}]})",
        R"({"reminders": [{"title": "t", "texts": ["x"], "next": 1e300, "interval": 0}]})",
        R"({"reminders": [{"title": "t", "texts": ["x"], "next": 18446744073709551615,
                               "interval": 0}]})"}) {
    SCOPED_TRACE(text);
    test::TempDir dir;
    Random random(1);
    const auto file = dir.write(ReminderSchedule::kFileName, text);
    test::LogCapture logs;
    ReminderSchedule schedule(file, random);
    EXPECT_EQ(schedule.pending(), 0u);
    EXPECT_EQ(logs.lines().size(), 1u);
  }
}

}  // namespace
}  // namespace qv
