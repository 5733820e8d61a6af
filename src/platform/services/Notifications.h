#pragma once
// A local-notification service: reminders handed to it show on the device at their time, even when the
// app is not running there. Providers are engine systems, so the game reaches one with
// engine.system<Notifications>().

#include "platform/core/EngineSystem.h"
#include "platform/services/ReminderSchedule.h"

namespace qv {

class Notifications : public EngineSystem {
 public:
  /// Withdraws every reminder still pending, this run's and earlier runs' alike.
  virtual void cancelAll() = 0;
  /// Adds `reminder`, timed from now; false (logged) when it could never show.
  virtual bool schedule(const Reminder& reminder) = 0;
};

}  // namespace qv
