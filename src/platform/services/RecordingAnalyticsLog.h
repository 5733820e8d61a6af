#pragma once
// An analytics provider for tests: keeps every event in memory, in order. An engine system, so a test run
// can use it in place of the desktop provider.

#include "platform/core/EngineSystem.h"
#include "platform/services/AnalyticsLog.h"

#include <string>
#include <vector>

namespace qv {

class RecordingAnalyticsLog : public AnalyticsLog, public EngineSystem {
 public:
  /// One recorded event.
  struct Event {
    std::string name;
    AnalyticsParams params;
  };

  /// Keeps the event.
  void logEvent(std::string_view name) override;
  /// Keeps the event and its parameters.
  void logEvent(std::string_view name, const AnalyticsParams& params) override;

  /// Every event so far, oldest first.
  const std::vector<Event>& events() const { return events_; }
  /// How many events bear `name`.
  int count(std::string_view name) const;
  /// Forgets every event.
  void clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

}  // namespace qv
