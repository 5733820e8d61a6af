#include "platform/services/AnalyticsUploader.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace qv {
namespace {

bool worthRetrying(long status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

HttpLimits smallAnswer() {
  HttpLimits limits;
  limits.maxBodyBytes = 16 * 1024;  // the answer is not read
  return limits;
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(HttpClient& http, AnalyticsQueue& queue, std::string endpoint, WallClock clock)
    : http_(http),
      queue_(queue),
      endpoint_(std::move(endpoint)),
      clock_(clock ? std::move(clock) : systemWallClock()) {}

void AnalyticsUploader::poll() {
  if (inFlight() || queue_.entries().empty() || clock_() < nextAttempt_) return;
  send();
}

void AnalyticsUploader::send() {
  const auto& entries = queue_.entries();
  const std::size_t count = std::min(kBatchSize, entries.size());
  body_ = "{\"events\":[";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) body_ += ',';
    body_ += entries[i].json;
  }
  batchThrough_ = entries[count - 1].seq;
  batchDropped_ = queue_.dropped();
  body_ += "],\"dropped\":" + std::to_string(batchDropped_) + "}";
  request_ = http_.postBody(
      endpoint_, body_, "application/json", [this](HttpResponse&& response) { onAnswer(response); }, smallAnswer());
}

void AnalyticsUploader::onAnswer(const HttpResponse& response) {
  // The server took the events even if its own answer then broke off.
  if (response.status >= 200 && response.status <= 299) {
    queue_.remove(batchThrough_, batchDropped_);
    backoff_ = std::chrono::seconds{0};
    nextAttempt_ = {};
    return;
  }
  if (worthRetrying(response.status)) {
    // Successive failures wait 2, 4, 8 and so on to 256 seconds, then 300, as 512 is over the
    // limit.
    backoff_ = backoff_.count() == 0 ? kFirstBackoff : std::min(backoff_ * 2, kMaxBackoff);
    nextAttempt_ = clock_() + backoff_;
    return;
  }
  log("analytics: the endpoint refused a batch (", response.error, "); dropped it");
  // Zero keeps the dropped count, so a later batch still reports it.
  queue_.remove(batchThrough_, 0);
}

}  // namespace qv
