#include "platform/services/DesktopNotifications.h"

#include "platform/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

extern char** environ;

namespace qv {

DesktopNotifications::DesktopNotifications(std::filesystem::path file, Random& random, WallClock clock,
                                           NotificationDisplay display)
    : clock_(clock ? std::move(clock) : systemWallClock()),
      display_(std::move(display)),
      schedule_(std::move(file), random) {
  // A reminder is for a player who is away; one that fell due while the game was closed has missed its moment.
  if (const std::size_t missed = schedule_.skipDue(clock_()); missed > 0) {
    logDetail("reminders: ", missed, " fell due while the game was closed; not shown");
  }
}

pid_t DesktopNotifications::sendToDesktop(const DueReminder& reminder) {
  // No shell: the texts are arguments, and "--" keeps one that starts with a dash from being an option.
  const char* argv[] = {"notify-send",          "--app-name=Quintavel", "--",
                        reminder.title.c_str(), reminder.text.c_str(),  nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char* const*>(argv), environ)) {
    log("reminder: no desktop notification service (notify-send: ", std::strerror(error), ")");
    return -1;
  }
  return pid;
}

NotificationDisplay DesktopNotifications::desktopService() {
  // Finished senders are reaped on the next reminder; a frame never waits for one.
  auto senders = std::make_shared<std::vector<pid_t>>();
  // Copies of the returned function share one list through the pointer, so any copy can reap what
  // another started.
  return [senders](const DueReminder& reminder) {
    // waitpid gives 0 while a sender still runs; its pid or an error both mean there is nothing
    // left to track.
    std::erase_if(*senders, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
    if (const pid_t pid = sendToDesktop(reminder); pid > 0) senders->push_back(pid);
  };
}

void DesktopNotifications::cancelAll() { schedule_.cancelAll(); }

bool DesktopNotifications::schedule(const Reminder& reminder) { return schedule_.schedule(reminder, clock_()); }

void DesktopNotifications::showDue() {
  // One reading serves both the check and the query, so they agree on the time.
  const auto now = clock_();
  if (now < schedule_.nextDue()) return;
  for (const DueReminder& reminder : schedule_.due(now)) {
    log("reminder: ", reminder.title, ": ", reminder.text);
    if (display_) display_(reminder);
  }
}

}  // namespace qv
