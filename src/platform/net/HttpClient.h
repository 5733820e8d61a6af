#pragma once
// HTTP on libcurl's multi interface, polled once a frame: requests never block the main thread, and
// their callbacks run on it during the frame's input stage. Only http and https URLs are fetched.

#include "platform/core/EngineSystem.h"
#include "platform/net/HttpLimits.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransfer.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

/// Form fields of a POST, sent as application/x-www-form-urlencoded in this order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

class HttpClient : public EngineSystem {
 public:
  HttpClient();
  /// Aborts every transfer in flight without waiting and without calling back.
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a GET; the answer's bytes go to `callback`. Dropping the handle cancels the request.
  [[nodiscard]] HttpRequest get(const std::string& url, HttpCallback callback, const HttpLimits& limits = {});
  /// Starts a form POST of `fields` (each name and value escaped); otherwise as `get`.
  [[nodiscard]] HttpRequest postForm(const std::string& url, const FormFields& fields, HttpCallback callback,
                                     const HttpLimits& limits = {});

  /// Starts a POST of `body` as it stands, labelled with `contentType` (e.g. "application/json");
  /// otherwise as `get`.
  [[nodiscard]] HttpRequest postBody(const std::string& url, std::string body, const std::string& contentType,
                                     HttpCallback callback, const HttpLimits& limits = {});

  /// Moves the transfers on and delivers the finished ones. Does nothing while none is in flight.
  void poll();
  /// Frame stage 1: the poll.
  void onInput(Engine&) override { poll(); }

  /// Requests started and not yet delivered or dropped.
  std::size_t transfersInFlight() const { return transfers_.size(); }
  /// For tests and tools between frames: blocks until a transfer has something to do, at most `maxMs`;
  /// only transfers started less than `youngerThan` ago are waited for. The frame itself never waits.
  void waitForActivity(int maxMs, std::chrono::steady_clock::duration youngerThan = std::chrono::hours(24));
  /// Between frames of a run in lockstep: moves the transfers on until every one started less than `patience`
  /// ago is over, or its patience has run out, so a prompt answer is delivered by the next poll whatever the
  /// load. A server that keeps quiet holds the run for at most `patience`.
  void settle(std::chrono::steady_clock::duration patience);

 private:
  // What a POST sends; a GET sends none.
  struct Upload {
    const FormFields* fields = nullptr;  // escaped into the body when set
    std::string body;
    std::string contentType;  // empty: curl's form default
  };

  HttpRequest start(const std::string& url, Upload* upload, HttpCallback callback, const HttpLimits& limits);
  void configure(HttpTransfer& transfer, const std::string& url, Upload* upload, const HttpLimits& limits);
  void dropCancelled();
  void markFinished();
  void collectFinished();
  void deliverFinished();
  void release(HttpTransfer& transfer);

  CURLM* multi_ = nullptr;
  std::vector<std::shared_ptr<HttpTransfer>> transfers_;
  std::vector<std::shared_ptr<HttpTransfer>> finished_;  // this poll's finished transfers, capacity kept
};

}  // namespace qv
