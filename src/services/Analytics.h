#pragma once
// The game's analytics events.

#include <string_view>

namespace Analytics {
/// Records an event without parameters.
void LogEvent(std::string_view name);
/// Records an event with the parameter "level_number".
void LogEventLevel(std::string_view name, int levelNumber);
}  // namespace Analytics
