#pragma once
// Sends the analytics queue to an HTTP endpoint: POSTs of {"events": [...], "dropped": n}, at most 100
// events, one in flight. A 2xx removes the batch; no answer, 408, 429 or 5xx retries after a backoff
// (2 s doubling to 5 min, on the given clock); any other status drops the batch with a log line.

#include "platform/net/HttpClient.h"
#include "platform/services/AnalyticsQueue.h"
#include "platform/services/WallClock.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace qv {

class AnalyticsUploader {
 public:
  /// The most events one POST carries.
  static constexpr std::size_t kBatchSize = 100;
  /// The first wait after a failure.
  static constexpr std::chrono::seconds kFirstBackoff{2};
  /// The longest wait between attempts.
  static constexpr std::chrono::seconds kMaxBackoff{300};

  /// `http` and `queue` must outlive the uploader.
  AnalyticsUploader(HttpClient& http, AnalyticsQueue& queue, std::string endpoint, WallClock clock);

  /// Starts a batch when none is in flight, events wait and the backoff has passed; called once a frame.
  void poll();
  /// True while a batch awaits its answer.
  bool inFlight() const { return request_.pending(); }
  /// The wait before the next attempt after a failure; zero after a success.
  std::chrono::seconds backoff() const { return backoff_; }

 private:
  void send();
  void onAnswer(const HttpResponse& response);

  HttpClient& http_;
  AnalyticsQueue& queue_;
  std::string endpoint_;
  WallClock clock_;
  HttpRequest request_;
  std::string body_;  // capacity kept between batches
  std::uint64_t batchThrough_ = 0;
  std::uint64_t batchDropped_ = 0;
  std::chrono::system_clock::time_point nextAttempt_{};  // the epoch: a backlog goes out at the first poll
  std::chrono::seconds backoff_{0};
};

}  // namespace qv
