#include "services/LocalNotifications.h"

#include "platform/assets/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Notifications.h"

void LocalNotifications::onSceneStart() {
  const auto* settings = engine().system<qv::AppSettings>();
  const bool on = settings && settings->values().getBool(kEnabledKey, false);
  auto* service = engine().system<qv::Notifications>();
  if (!service) {
    if (on) qv::logLine("reminders: no notification service");
    return;
  }
  // Switched off, the reminders an earlier run left are withdrawn as well: a player who turned them off gets none.
  service->cancelAll();
  if (!on) return;
  for (const qv::Reminder& reminder : reminders) service->schedule(reminder);
}
