/*
 * Stores each event as its own copy of the name and parameters, so a test can inspect them after
 * the call; counting scans the list for equal names.
 */
#include "platform/services/RecordingAnalyticsLog.h"

#include <algorithm>

namespace qv {

void RecordingAnalyticsLog::logEvent(std::string_view name) { events_.push_back({std::string(name), {}}); }

void RecordingAnalyticsLog::logEvent(std::string_view name, const AnalyticsParams& params) {
  events_.push_back({std::string(name), params});
}

int RecordingAnalyticsLog::count(std::string_view name) const {
  return static_cast<int>(
      std::count_if(events_.begin(), events_.end(), [&](const Event& event) { return event.name == name; }));
}

}  // namespace qv
