/*
 * The handle reaches its request only through a weak reference, so once the transfer is destroyed,
 * cancelling does nothing and pending is false.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/HttpTransfer.h"

namespace qv {

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    cancel();
    transfer_ = std::move(other.transfer_);
  }
  return *this;
}

void HttpRequest::cancel() {
  if (const std::shared_ptr<HttpTransfer> transfer = transfer_.lock()) {
    transfer->cancelled = true;
    // Dropping the callback also releases what it captured, without waiting for the poll.
    transfer->callback = nullptr;
  }
  transfer_.reset();
}

bool HttpRequest::pending() const {
  const std::shared_ptr<HttpTransfer> transfer = transfer_.lock();
  return transfer && !transfer->cancelled && transfer->callback != nullptr;
}

}  // namespace qv
