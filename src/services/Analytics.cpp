#include "services/Analytics.h"

#include "platform/core/ResetRegistry.h"
#include "platform/services/NullServices.h"

#include <cstdint>
#include <string>

namespace {

qv::AnalyticsLog* provider = &qv::nullService<qv::AnalyticsLog>();
qv::ResetOnNewRun resetProvider{[] { provider = &qv::nullService<qv::AnalyticsLog>(); }};

// One parameter list reused by every event, so an event costs no list of its own.
qv::AnalyticsParams& oneParam(std::string_view key) {
  static qv::AnalyticsParams params(1);
  // The key is rewritten only when it differs; the callers set the value every time, so no old
  // value is sent.
  if (params[0].first != key) params[0].first.assign(key);
  return params;
}

}  // namespace

void Analytics::use(qv::AnalyticsLog& service) { provider = &service; }

void Analytics::logEvent(std::string_view name) { provider->logEvent(name); }

void Analytics::logEventLevel(std::string_view name, int levelNumber) {
  qv::AnalyticsParams& params = oneParam("level_number");
  params[0].second = std::int64_t{levelNumber};
  provider->logEvent(name, params);
}

void Analytics::logEventText(std::string_view name, std::string_view key, std::string_view value) {
  qv::AnalyticsParams& params = oneParam(key);
  params[0].second = std::string(value);
  provider->logEvent(name, params);
}
