#include "scenes/BootReminders.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "services/LocalNotifications.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;
using Kind = qv::ReminderRule::Kind;

// Hours convert to seconds without loss, so 7 * 24h arrives here as 604800 s.
qv::ReminderRule afterDelay(std::chrono::seconds delay) {
  qv::ReminderRule rule;
  rule.kind = Kind::AfterDelay;
  rule.delay = delay;
  return rule;
}

qv::ReminderRule everyWeek(int weekday, std::chrono::seconds timeOfDay) {
  qv::ReminderRule rule;
  rule.kind = Kind::OnWeekday;
  rule.weekday = weekday;
  rule.timeOfDay = timeOfDay;
  rule.repeating = true;
  return rule;
}

}  // namespace

void buildReminders(qv::Engine& e) {
  auto& notifications = e.createObject("LocalNotifications").addComponent<LocalNotifications>();
  // Each start times them afresh, so they only ever reach a player who has stopped playing.
  notifications.reminders = {
      {"Quintavel",
       {"The blocks are piling up. One good volley clears the way!", "Your next stage is waiting. Aim, shoot, bounce!"},
       afterDelay(24h)},
      {"Quintavel",
       {"It has been a while. Three stars are still up for grabs!",
        "Your board misses you. Come back for a quick game?"},
       afterDelay(7 * 24h)},
      {"Weekend challenge",
       {"A new weekend, a new best score?", "Can you clear a stage in a single volley this weekend?"},
       everyWeek(6, 10h)},
  };
}
