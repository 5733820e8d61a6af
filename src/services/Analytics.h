#pragma once
// The game's analytics events, sent to the run's analytics provider. Fire and forget: without a provider
// an event goes nowhere, and the game never learns whether one arrived.

#include <string_view>

namespace qv {
class AnalyticsLog;
}

namespace Analytics {
/// Sends the events that follow to `provider`; it must outlive its use. Until then they go nowhere.
void use(qv::AnalyticsLog& provider);
/// Sends an event without parameters.
void logEvent(std::string_view name);
/// Sends an event with the parameter "level_number", a whole number.
void logEventLevel(std::string_view name, int levelNumber);
/// Sends an event with one text parameter.
void logEventText(std::string_view name, std::string_view key, std::string_view value);
}  // namespace Analytics
