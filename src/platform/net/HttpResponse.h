#pragma once
// What one finished HTTP request delivers to its callback.

#include "platform/core/Log.h"

#include <string>

namespace qv {

struct HttpResponse {
  bool ok = false;    ///< the transfer completed within its limits with a 2xx status
  long status = 0;    ///< the final HTTP status; 0 when no answer came
  std::string body;   ///< the answer's bytes (text or binary); empty when the transfer broke off
  std::string error;  ///< why it failed, for a log line; empty when `ok`

  /// How a failure is logged: a detail when no server answered (offline, unknown host, refused connection),
  /// which is routine on a phone; a notice when one answered wrongly.
  LogKind failureKind() const { return status == 0 ? LogKind::detail : LogKind::notice; }
};

}  // namespace qv
