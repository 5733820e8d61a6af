#pragma once
// Local notifications on the desktop. Pending reminders live in notifications.json in the data dir (see
// ReminderSchedule); one falling due while the game runs is logged and handed to a display, which in a
// windowed run sends it to the desktop's notification service. Reminders that fell due while the game was closed
// are passed over unshown as it starts (a repeating one moves on to its next time).

#include "platform/services/Notifications.h"
#include "platform/services/ReminderSchedule.h"
#include "platform/services/WallClock.h"

#include <sys/types.h>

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

  /// A display for a windowed run: the desktop's notification service (notify-send, started without a
  /// shell and never waited for); where there is none, the log line stays the only trace.
  static NotificationDisplay desktopService();
  /// Starts notify-send for `reminder` and returns its process, or -1 (logged) when it cannot start.
  static pid_t sendToDesktop(const DueReminder& reminder);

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
