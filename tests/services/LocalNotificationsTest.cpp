#include "services/LocalNotifications.h"

#include "platform/assets/AppSettings.h"
#include "platform/services/RecordingNotifications.h"
#include "platform/services/ReminderSchedule.h"
#include "scenes/Game.h"
#include "support/EngineHarness.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {
namespace {

struct SwitchCase {
  const char* name;
  const char* settings;
  std::vector<std::string> calls;
};

class LocalNotificationsSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(LocalNotificationsSwitch, CancelsAllAndSchedulesItsOwnOnlyWhenSwitchedOn) {
  EngineHarness h;
  h.engine().addSystem(std::make_unique<AppSettings>(Settings::parse(GetParam().settings, "test settings")));
  auto& service = h.engine().addSystem(std::make_unique<RecordingNotifications>());
  h.loadScene(0, [](Engine& e) {
    ReminderRule rule;
    rule.delay = std::chrono::hours(24);
    e.createObject("LocalNotifications").addComponent<LocalNotifications>().reminders = {{"Come back", {"a"}, rule},
                                                                                         {"Weekend", {"b"}, rule}};
  });
  h.step();
  EXPECT_EQ(service.calls(), GetParam().calls);
}

const std::vector<std::string> kOn{"cancelAll", "schedule Come back", "schedule Weekend"};
const std::vector<std::string> kOff{"cancelAll"};

INSTANTIATE_TEST_SUITE_P(Table, LocalNotificationsSwitch,
                         ::testing::Values(SwitchCase{"on", R"({"reminders.enabled": true})", kOn},
                                           SwitchCase{"off", R"({"reminders.enabled": false})", kOff},
                                           SwitchCase{"absent", "{}", kOff},
                                           SwitchCase{"notABool", R"({"reminders.enabled": "yes"})", kOff}),
                         [](const ::testing::TestParamInfo<SwitchCase>& each) { return std::string(each.param.name); });

// The titles notifications.json holds, in order.
std::vector<std::string> pendingTitles(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / ReminderSchedule::kFileName);
  // With exceptions off, a missing or broken file parses to a discarded value, which is no object,
  // so the result is an empty list.
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> titles;
  if (!root.is_object() || !root.contains("reminders")) return titles;
  for (const auto& reminder : root["reminders"]) titles.push_back(reminder.value("title", ""));
  return titles;
}

TEST(LocalNotifications, TheBootSceneWithdrawsAnEarlierRunsRemindersAndSchedulesItsOwnWhenSwitchedOn) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    GameHarness h(1, std::string(R"({"reminders.enabled": )") + (on ? "true" : "false") + "}");
    h.dataDir().write(ReminderSchedule::kFileName,
                      R"({"reminders": [{"title": "Old", "texts": ["x"], "next": 3000000000000, "interval": 0}]})");
    h.restart();  // the provider reads the file as the run starts
    installGame(h.engine(), GameLaunch{});
    h.engine().loadScene(0);
    h.step(2);
    const std::vector<std::string> expected =
        on ? std::vector<std::string>{"Quintavel", "Quintavel", "Weekend challenge"} : std::vector<std::string>{};
    EXPECT_EQ(pendingTitles(h.dataDir().path()), expected);
  }
}

// Reminders exist to reach a player who is away: at a start, one that fell due while the game was closed
// has missed its moment, and with reminders switched off none of an earlier run's may ever show.
TEST(LocalNotifications, NoReminderShowsAtStartAndNoneWhileSwitchedOff) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    GameHarness h(1, std::string(R"({"reminders.enabled": )") + (on ? "true" : "false") + "}");
    // The harness's clock starts at 500000 h after the epoch: one reminder an hour before it, one an hour after.
    constexpr std::int64_t kStartMs = 500000LL * 3600 * 1000;
    h.dataDir().write(ReminderSchedule::kFileName,
                      R"({"reminders": [{"title": "Missed", "texts": ["x"], "next": )" +
                          std::to_string(kStartMs - 3600000) +
                          R"(, "interval": 0}, {"title": "Later", "texts": ["y"], "next": )" +
                          std::to_string(kStartMs + 3600000) + R"(, "interval": 0}]})");
    LogCapture log;
    h.restart();
    installGame(h.engine(), GameLaunch{});
    h.engine().loadScene(0);
    h.step(2);
    h.advanceWallClock(std::chrono::hours(2));
    h.step();
    for (const std::string& line : log.lines()) EXPECT_NE(line.rfind("reminder: ", 0), 0u) << line;
  }
}

}  // namespace
}  // namespace qv::test
