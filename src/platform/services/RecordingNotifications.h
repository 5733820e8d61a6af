#pragma once
// A notification provider for tests: records what it is asked, in order, and shows nothing.

#include "platform/services/Notifications.h"

#include <string>
#include <vector>

namespace qv {

class RecordingNotifications : public Notifications {
 public:
  /// Records a cancel as the call "cancelAll".
  void cancelAll() override;
  /// Records the reminder and the call "schedule <title>".
  bool schedule(const Reminder& reminder) override;

  /// Every call so far, oldest first.
  const std::vector<std::string>& calls() const { return calls_; }
  /// Every reminder scheduled so far, oldest first.
  const std::vector<Reminder>& scheduled() const { return scheduled_; }

 private:
  std::vector<std::string> calls_;
  std::vector<Reminder> scheduled_;
};

}  // namespace qv
