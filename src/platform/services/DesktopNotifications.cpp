#include "platform/services/DesktopNotifications.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <utility>

namespace qv {

DesktopNotifications::DesktopNotifications(std::filesystem::path file, Random& random, WallClock clock,
                                           NotificationDisplay display)
    : clock_(clock ? std::move(clock) : systemWallClock()),
      display_(std::move(display)),
      schedule_(std::move(file), random) {}

NotificationDisplay DesktopNotifications::messageBox() {
  return [](const DueReminder& reminder) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, reminder.title.c_str(), reminder.text.c_str(),
                                 nullptr) != 0) {
      log("reminder: no message box (", SDL_GetError(), ")");
    }
  };
}

void DesktopNotifications::cancelAll() { schedule_.cancelAll(); }

bool DesktopNotifications::schedule(const Reminder& reminder) { return schedule_.schedule(reminder, clock_()); }

void DesktopNotifications::showDue() {
  const auto now = clock_();
  if (now < schedule_.nextDue()) return;
  for (const DueReminder& reminder : schedule_.due(now)) {
    log("reminder: ", reminder.title, ": ", reminder.text);
    if (display_) display_(reminder);
  }
}

}  // namespace qv
