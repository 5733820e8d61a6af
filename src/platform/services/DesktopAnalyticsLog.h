#pragma once
// The desktop analytics provider: one JSON object a line in analytics.jsonl in the data dir ("event",
// "params" when there are some, "time" in UTC ISO 8601, "id" unique), rotating to analytics.jsonl.1 at
// 4 MiB. With an endpoint set, events also go through a queue on disk to that endpoint.

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/services/JsonLinesFile.h"
#include "platform/services/WallClock.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qv {

struct DesktopAnalyticsLogOptions {
  std::filesystem::path dataDir;          ///< where analytics.jsonl and the queue live
  std::string endpoint;                   ///< an http(s) URL taking the batches; empty: the log file only
  std::string runId;                      ///< starts each event's id; empty: made from the time and process
  WallClock clock;                        ///< the time stamped on events and used for backoff; empty: the system's
  std::uintmax_t rotateBytes = 4u << 20;  ///< the log file's size before it rotates
  std::size_t queueCapacity = 10000;      ///< events kept for the endpoint before the oldest are dropped
};

class DesktopAnalyticsLog : public AnalyticsLog, public EngineSystem {
 public:
  /// The log file's name in the data dir.
  static constexpr const char* kLogFileName = "analytics.jsonl";
  /// The endpoint queue's name in the data dir.
  static constexpr const char* kQueueFileName = "analytics-queue.jsonl";

  /// `http` is needed only with an endpoint and must then outlive this provider.
  DesktopAnalyticsLog(HttpClient* http, DesktopAnalyticsLogOptions options);

  /// Writes the event's line and queues it for the endpoint.
  void logEvent(std::string_view name) override;
  /// Writes the event's line, with its parameters, and queues it for the endpoint.
  void logEvent(std::string_view name, const AnalyticsParams& params) override;

  /// Starts the next batch when one is due.
  void poll();
  /// Writes the queue's changes of this frame.
  void flush();
  /// Frame stage 1: the poll.
  void onInput(Engine&) override { poll(); }
  /// Frame stage 5: the flush.
  void onEndFrame(Engine&) override { flush(); }

  /// The endpoint queue, when an endpoint is set.
  const AnalyticsQueue* queue() const { return queue_ ? &*queue_ : nullptr; }
  /// The endpoint sender, when an endpoint is set.
  const AnalyticsUploader* uploader() const { return uploader_ ? &*uploader_ : nullptr; }

 private:
  void record(std::string_view name, const AnalyticsParams* params);

  WallClock clock_;
  std::string runId_;
  std::uint64_t counter_ = 0;
  JsonLinesFile log_;
  std::optional<AnalyticsQueue> queue_;
  std::optional<AnalyticsUploader> uploader_;
  std::string line_;  // capacity kept between events
};

}  // namespace qv
