#include "platform/services/RecordingNotifications.h"

namespace qv {

void RecordingNotifications::cancelAll() { calls_.emplace_back("cancelAll"); }

bool RecordingNotifications::schedule(const Reminder& reminder) {
  calls_.push_back("schedule " + reminder.title);
  scheduled_.push_back(reminder);
  return true;
}

}  // namespace qv
