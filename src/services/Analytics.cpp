#include "services/Analytics.h"

// No analytics provider is wired yet: events go nowhere.
void Analytics::LogEvent(std::string_view) {}
void Analytics::LogEventLevel(std::string_view, int) {}
