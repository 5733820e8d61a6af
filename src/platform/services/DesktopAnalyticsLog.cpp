#include "platform/services/DesktopAnalyticsLog.h"

#include "platform/core/Log.h"
#include "platform/net/WebUrl.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>

namespace qv {
namespace {

// Joins the time in hex milliseconds, the process id and 16 random bits, so runs started in the
// same millisecond still get different ids.
std::string makeRunId(std::chrono::system_clock::time_point now) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  std::random_device entropy;
  char text[48];
  std::snprintf(text, sizeof text, "%llx-%x-%04x", static_cast<unsigned long long>(ms), static_cast<unsigned>(getpid()),
                entropy() & 0xffffu);
  return text;
}

// "2026-12-23T15:04:05.123Z"
void appendUtc(std::string& out, std::chrono::system_clock::time_point when) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
  // Rounds down for times before 1970 too, which keeps the milliseconds between 0 and 999: -1 ms
  // becomes second -1 and 999 ms, where plain division would give second 0 and -1 ms.
  const std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  const int millis = static_cast<int>(ms - static_cast<long long>(seconds) * 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  out += text;
}

// Bytes from 0x80 up fail whether char is signed or not: they are either negative or above the
// upper bound.
bool plainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
}

// Names and keys are plain ASCII and go in as they are; anything else is escaped, bad UTF-8 replaced.
void appendString(std::string& out, std::string_view text) {
  if (plainAscii(text)) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// clock_ has to stay declared before runId_, because a generated id calls it during
// initialization.
DesktopAnalyticsLog::DesktopAnalyticsLog(HttpClient* http, DesktopAnalyticsLogOptions options)
    : clock_(options.clock ? std::move(options.clock) : systemWallClock()),
      runId_(options.runId.empty() ? makeRunId(clock_()) : std::move(options.runId)),
      log_(options.dataDir / kLogFileName, options.rotateBytes) {
  line_.reserve(256);
  if (options.endpoint.empty()) return;
  if (!isWebUrl(options.endpoint)) {
    log("analytics: the endpoint '", printableUrl(options.endpoint),
        "' is not an http or https URL; events stay in the log file");
    return;
  }
  if (!http) {
    log("analytics: no HTTP client; events stay in the log file");
    return;
  }
  queue_.emplace(options.dataDir / kQueueFileName, options.queueCapacity);
  // The uploader refers to the queue, so the queue is built first and, by declaration order,
  // destroyed last.
  uploader_.emplace(*http, *queue_, std::move(options.endpoint), clock_);
}

void DesktopAnalyticsLog::logEvent(std::string_view name) { record(name, nullptr); }

void DesktopAnalyticsLog::logEvent(std::string_view name, const AnalyticsParams& params) {
  // An empty set is passed as null so that the line has no "params" key at all.
  record(name, params.empty() ? nullptr : &params);
}

void DesktopAnalyticsLog::record(std::string_view name, const AnalyticsParams* params) {
  line_ = "{\"event\":";
  appendString(line_, name);
  if (params) {
    line_ += ",\"params\":{";
    bool first = true;
    for (const auto& [key, value] : *params) {
      if (!first) line_ += ',';
      first = false;
      appendString(line_, key);
      line_ += ':';
      if (const auto* number = std::get_if<std::int64_t>(&value)) {
        line_ += std::to_string(*number);
      } else {
        appendString(line_, std::get<std::string>(value));
      }
    }
    line_ += '}';
  }
  line_ += R"(,"time":")";
  appendUtc(line_, clock_());
  line_ += R"(","id":)";
  appendString(line_, runId_);
  line_.back() = '-';  // the run's id, then the event's count in the run
  line_ += std::to_string(++counter_);
  line_ += "\"}";
  log_.append(line_);
  if (queue_) queue_->push(line_);
}

void DesktopAnalyticsLog::poll() {
  if (uploader_) uploader_->poll();
}

void DesktopAnalyticsLog::flush() {
  if (queue_) queue_->flush();
}

}  // namespace qv
