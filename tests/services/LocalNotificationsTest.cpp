/*
 * Checks that the game's reminders are scheduled only when the setting "reminders.enabled" is the
 * boolean true. The table test puts one component beside a recording service in a scene of its own
 * and compares the exact calls it makes. The last test starts a run from the boot scene and reads
 * back the titles stored in the reminders file.
 */
#include "services/LocalNotifications.h"

#include "platform/assets/AppSettings.h"
#include "platform/services/RecordingNotifications.h"
#include "platform/services/ReminderSchedule.h"
#include "scenes/Game.h"
#include "support/EngineHarness.h"
#include "support/GameHarness.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <gtest/gtest.h>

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
    e.createObject("LocalNotifications").addComponent<LocalNotifications>().reminders = {
        {"Come back", {"a"}, rule}, {"Weekend", {"b"}, rule}};
  });
  h.step();
  EXPECT_EQ(service.calls(), GetParam().calls);
}

// The comparison is exact, so order counts: a cancelAll after the schedule calls would wipe the
// new reminders.
const std::vector<std::string> kOn{"cancelAll", "schedule Come back", "schedule Weekend"};

// Anything but true must make no call at all, not even cancelAll; the text "yes" counts as off,
// like an absent key.
INSTANTIATE_TEST_SUITE_P(Table, LocalNotificationsSwitch,
                         ::testing::Values(SwitchCase{"on", R"({"reminders.enabled": true})", kOn},
                                           SwitchCase{"off", R"({"reminders.enabled": false})", {}},
                                           SwitchCase{"absent", "{}", {}},
                                           SwitchCase{"notABool", R"({"reminders.enabled": "yes"})", {}}),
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

TEST(LocalNotifications, TheBootSceneReplacesAnEarlierRunsRemindersWithItsOwnWhenSwitchedOn) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    GameHarness h(1, std::string(R"({"reminders.enabled": )") + (on ? "true" : "false") + "}");
    h.dataDir().write(ReminderSchedule::kFileName,
                      R"({"reminders": [{"title": "Old", "texts": ["x"], "next": 3000000000000, "interval": 0}]})");
    h.restart();  // the provider reads the file as the run starts
    installGame(h.engine(), GameLaunch{});
    h.engine().loadScene(0);
    h.step(2);
    // Switched off, the file keeps "Old" untouched. Switched on, "Old" goes and three new
    // reminders stand in order, two of them sharing a title.
    const std::vector<std::string> expected =
        on ? std::vector<std::string>{"Quintavel", "Quintavel", "Weekend challenge"} : std::vector<std::string>{"Old"};
    EXPECT_EQ(pendingTitles(h.dataDir().path()), expected);
  }
}

}  // namespace
}  // namespace qv::test
