#pragma once
// The handle of one HTTP request. Dropping it cancels the request, so an owner that keeps its handle
// as a member is never called back after it is gone.

#include <memory>

namespace qv {

struct HttpTransfer;

class HttpRequest {
 public:
  /// A handle to no request.
  HttpRequest() = default;
  /// Takes over a request started by the client.
  explicit HttpRequest(std::weak_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}
  ~HttpRequest() { cancel(); }
  HttpRequest(HttpRequest&& other) noexcept = default;
  /// Cancels the request held so far, then takes over `other`'s.
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  /// The callback will not be called; the transfer is dropped at the next poll. Safe after the client is gone.
  void cancel();
  /// True until the callback has run or the request was cancelled.
  bool pending() const;

 private:
  std::weak_ptr<HttpTransfer> transfer_;
};

}  // namespace qv
