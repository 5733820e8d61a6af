#pragma once
// The reminders a player gets while away: at every start it withdraws whatever an earlier run left pending
// and, when the setting "reminders.enabled" is on, hands the platform's notification service its own list,
// timed from this start. Nothing else in the game talks to the notification service.

#include "platform/core/Component.h"
#include "platform/services/ReminderSchedule.h"

#include <vector>

class LocalNotifications : public qv::Component {
 public:
  /// The settings key that switches reminders on; off when absent.
  static constexpr const char* kEnabledKey = "reminders.enabled";

  /// The reminders to schedule, as the boot scene sets them.
  std::vector<qv::Reminder> reminders;

  /// Cancels all pending reminders and, when the setting is on, schedules `reminders`.
  void onSceneStart() override;
};
