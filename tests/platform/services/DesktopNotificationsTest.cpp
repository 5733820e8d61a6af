#include "platform/services/DesktopNotifications.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // The callbacks read now and shown through the fixture, so assigning now moves the time for
    // objects that are already open.
    return std::make_unique<DesktopNotifications>(
        dir.path() / ReminderSchedule::kFileName, random, [this] { return now; },
        [this](const DueReminder& due) { shown.push_back(due.title + ": " + due.text); });
  }
  static Reminder inAMinute(const std::string& title) {
    ReminderRule rule;
    rule.kind = ReminderRule::Kind::AfterDelay;
    rule.delay = seconds(60);
    // With a single text there is nothing for random to choose, so the shown string is known
    // beforehand.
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
  // The second call at the same moment must add nothing: the reminder was used up by the first,
  // which also leaves pending() at 0.
  notifications->showDue();
  EXPECT_EQ(shown, (std::vector<std::string>{"Quintavel: come back"}));
  EXPECT_EQ(notifications->pending(), 0u);
}

// A reminder is for a player who is away: at the next start one that fell due meanwhile has missed its moment.
TEST_F(DesktopNotificationsTest, OneThatFellDueWhileTheGameWasClosedIsPassedOverAtTheNextStart) {
  Reminder hourly = inAMinute("Hourly");
  hourly.rule.delay = hours(1);
  hourly.rule.repeating = true;
  {
    auto firstRun = open();
    firstRun->schedule(inAMinute("Once"));
    firstRun->schedule(hourly);
  }
  now = kWed + minutes(150);
  test::LogCapture log;
  auto nextRun = open();
  nextRun->showDue();
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(log.contains("reminders: 2 fell due while the game was closed; not shown"));
  EXPECT_EQ(nextRun->pending(), 1u) << "the once-only one is gone, the repeating one waits for its next time";
  now = kWed + hours(3);
  nextRun->showDue();
  EXPECT_EQ(shown, (std::vector<std::string>{"Hourly: come back"}));
}

TEST_F(DesktopNotificationsTest, CancelAllWithdrawsEarlierRunsReminders) {
  open()->schedule(inAMinute("Old"));
  auto nextRun = open();
  nextRun->cancelAll();
  nextRun->schedule(inAMinute("New"));
  now = kWed + hours(1);
  nextRun->showDue();
  EXPECT_EQ(shown, (std::vector<std::string>{"New: come back"}));
}

TEST_F(DesktopNotificationsTest, ACorruptFileIsLoggedAndTreatedAsEmpty) {
  dir.write(ReminderSchedule::kFileName, R"({"reminders": [{"title": "torn)");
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

// The desktop's service gets the texts as they stand: no shell reads them, and a dash cannot make an option.
TEST(DesktopNotificationServiceTest, SendsTheTitleAndTextAsPlainArguments) {
  test::TempDir bin;
  const auto script = bin.write("notify-send", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.args\"\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.path().string() + ":" + oldPath).c_str(), 1);
  const pid_t pid =
      DesktopNotifications::sendToDesktop({"-rf Come back", "$(touch " + (bin.path() / "ran").string() + ")"});
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  std::ifstream args(script.string() + ".args");
  std::vector<std::string> lines;
  for (std::string line; std::getline(args, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"--app-name=Quintavel", "--", "-rf Come back",
                                             "$(touch " + (bin.path() / "ran").string() + ")"}));
  EXPECT_FALSE(std::filesystem::exists(bin.path() / "ran"));
}

TEST(DesktopNotificationServiceTest, WithoutTheServiceTheReminderIsOnlyLogged) {
  test::LogCapture log;
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  test::TempDir empty;
  // PATH holds nothing but an empty folder, so no notify-send can be found even on a machine that
  // has one.
  setenv("PATH", empty.path().c_str(), 1);
  const pid_t pid = DesktopNotifications::sendToDesktop({"Come back", "The board misses you"});
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(pid, -1);
  EXPECT_TRUE(log.contains("no desktop notification service"));
}

}  // namespace
}  // namespace qv
