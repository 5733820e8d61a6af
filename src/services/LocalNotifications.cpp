/*
 * Replaces the pending reminders with the component's own list; with the setting off it returns
 * early, so earlier ones stay pending.
 */
#include "services/LocalNotifications.h"

#include "platform/assets/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Notifications.h"

void LocalNotifications::onSceneStart() {
  const auto* settings = engine().system<qv::AppSettings>();
  if (!settings || !settings->values().getBool(kEnabledKey, false)) return;
  auto* service = engine().system<qv::Notifications>();
  if (!service) {
    qv::logLine("reminders: no notification service");
    return;
  }
  // Cancelling comes first: after the loop it would withdraw the reminders just scheduled.
  service->cancelAll();
  for (const qv::Reminder& reminder : reminders) service->schedule(reminder);
}
