#pragma once
// Local notifications on the desktop. Pending reminders live in notifications.json in the data dir (see
// ReminderSchedule); one falling due while the game runs is logged and handed to a display, which in a
// windowed run pops up the desktop's message box. Reminders due while the game was closed show at its
// next frame, each once.

#include "platform/services/Notifications.h"
#include "platform/services/ReminderSchedule.h"
#include "platform/services/WallClock.h"

#include <filesystem>
#include <functional>

namespace qv {

/// Shows a reminder that fell due.
using NotificationDisplay = std::function<void(const DueReminder&)>;

class DesktopNotifications : public Notifications {
 public:
  /// Keeps reminders in `file`, picks texts with `random` (which must outlive this), reads the time from
  /// `clock` (empty: the system's) and shows due ones with `display` (empty: the log line alone).
  DesktopNotifications(std::filesystem::path file, Random& random, WallClock clock, NotificationDisplay display = {});

  /// A display for a windowed run: SDL's message box over the game. It waits for the player's OK.
  static NotificationDisplay messageBox();

  void cancelAll() override;
  bool schedule(const Reminder& reminder) override;

  /// Logs and shows every reminder due by the clock's time.
  void showDue();
  /// Frame stage 5: shows what fell due; a look at the clock and nothing more until something does.
  void onEndFrame(Engine&) override { showDue(); }

  /// How many reminders are pending.
  std::size_t pending() const { return schedule_.pending(); }

 private:
  WallClock clock_;
  NotificationDisplay display_;
  ReminderSchedule schedule_;
};

}  // namespace qv
