#include "platform/services/DesktopNotifications.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono;

// Wednesday 2026-12-23 15:00:00 UTC
const system_clock::time_point kWed = sys_days(year(2026) / December / 23) + hours(15);

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  std::unique_ptr<DesktopNotifications> open() {
    return std::make_unique<DesktopNotifications>(
        dir.path() / ReminderSchedule::kFileName, random, [this] { return now; },
        [this](const DueReminder& due) { shown.push_back(due.title + ": " + due.text); });
  }
  static Reminder inAMinute(const std::string& title) {
    ReminderRule rule;
    rule.kind = ReminderRule::Kind::AfterDelay;
    rule.delay = seconds(60);
    return {title, {"come back"}, rule};
  }

  test::TempDir dir;
  Random random{1};
  system_clock::time_point now = kWed;
  std::vector<std::string> shown;
};

TEST_F(DesktopNotificationsTest, ShowsAReminderOnceWhenItFallsDue) {
  auto notifications = open();
  ASSERT_TRUE(notifications->schedule(inAMinute("Quintavel")));
  now = kWed + seconds(59);
  notifications->showDue();
  EXPECT_TRUE(shown.empty());
  now = kWed + seconds(60);
  notifications->showDue();
  notifications->showDue();
  EXPECT_EQ(shown, (std::vector<std::string>{"Quintavel: come back"}));
  EXPECT_EQ(notifications->pending(), 0u);
}

TEST_F(DesktopNotificationsTest, OneThatFellDueWhileTheGameWasClosedShowsAtTheNextStart) {
  open()->schedule(inAMinute("Quintavel"));
  now = kWed + hours(5);
  auto nextRun = open();
  nextRun->showDue();
  EXPECT_EQ(shown, (std::vector<std::string>{"Quintavel: come back"}));
}

TEST_F(DesktopNotificationsTest, CancelAllWithdrawsEarlierRunsReminders) {
  open()->schedule(inAMinute("Old"));
  auto nextRun = open();
  nextRun->cancelAll();
  nextRun->schedule(inAMinute("New"));
  now = kWed + hours(1);
  open()->showDue();
  EXPECT_EQ(shown, (std::vector<std::string>{"New: come back"}));
}

TEST_F(DesktopNotificationsTest, ACorruptFileIsLoggedAndTreatedAsEmpty) {
  dir.write(ReminderSchedule::kFileName, "{\"reminders\": [{\"title\": \"torn");
  test::LogCapture logs;
  auto notifications = open();
  EXPECT_TRUE(logs.contains("damaged"));
  EXPECT_EQ(notifications->pending(), 0u);
  now = kWed + hours(1);
  notifications->showDue();
  EXPECT_TRUE(shown.empty());
  // The next save replaces it with a whole file.
  now = kWed;
  notifications->schedule(inAMinute("Quintavel"));
  EXPECT_EQ(open()->pending(), 1u);
}

}  // namespace
}  // namespace qv
