#pragma once
// A loopback analytics endpoint that answers with a status the test sets and keeps every batch sent to it.

#include "support/LoopbackServer.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace qv::test {

class AnalyticsEndpoint {
 public:
  /// One POST received.
  struct Batch {
    int status;
    nlohmann::json body;
    std::string contentType;
  };

  AnalyticsEndpoint() {
    server_.routes().Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      res.status = status_;
      batches_.push_back(
          {status_, nlohmann::json::parse(req.body, nullptr, false), req.get_header_value("Content-Type")});
    });
    server_.start();
  }
  /// Where batches go.
  std::string url() const { return server_.url("/events"); }
  /// The status of the answers from now on.
  void answer(int status) {
    std::lock_guard lock(mutex_);
    status_ = status;
  }
  /// Every batch so far, in the order received.
  std::vector<Batch> batches() {
    std::lock_guard lock(mutex_);
    return batches_;
  }
  /// The events of the batches answered with a 2xx, in the order received.
  std::vector<nlohmann::json> accepted() {
    std::vector<nlohmann::json> events;
    for (const Batch& batch : batches()) {
      if (batch.status / 100 != 2) continue;
      for (const nlohmann::json& event : batch.body.at("events")) events.push_back(event);
    }
    return events;
  }
  /// The names of the accepted events.
  std::vector<std::string> acceptedEvents() {
    std::vector<std::string> names;
    for (const nlohmann::json& event : accepted()) names.push_back(event.at("event"));
    return names;
  }

 private:
  LoopbackServer server_;
  std::mutex mutex_;
  int status_ = 200;
  std::vector<Batch> batches_;
};

}  // namespace qv::test
