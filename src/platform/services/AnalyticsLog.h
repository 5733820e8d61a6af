#pragma once
// AnalyticsLog events: a name and, optionally, parameters of text or whole numbers.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qv {

/// One parameter's value: text or a whole number.
using AnalyticsValue = std::variant<std::string, std::int64_t>;
/// An event's parameters, in the order given.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsLog {
 public:
  virtual ~AnalyticsLog() = default;
  /// Records an event without parameters.
  virtual void logEvent(std::string_view name) = 0;
  /// Records an event with parameters.
  virtual void logEvent(std::string_view name, const AnalyticsParams& params) = 0;
};

}  // namespace qv
