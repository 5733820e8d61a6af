#include "services/LocalNotifications.h"

#include "platform/assets/AppSettings.h"
#include "platform/services/RecordingNotifications.h"
#include "support/EngineHarness.h"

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

const std::vector<std::string> kOn{"cancelAll", "schedule Come back", "schedule Weekend"};

INSTANTIATE_TEST_SUITE_P(Table, LocalNotificationsSwitch,
                         ::testing::Values(SwitchCase{"on", R"({"reminders.enabled": true})", kOn},
                                           SwitchCase{"off", R"({"reminders.enabled": false})", {}},
                                           SwitchCase{"absent", "{}", {}},
                                           SwitchCase{"notABool", R"({"reminders.enabled": "yes"})", {}}),
                         [](const ::testing::TestParamInfo<SwitchCase>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace qv::test
