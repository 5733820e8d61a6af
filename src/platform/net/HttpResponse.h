#pragma once
// What one finished HTTP request delivers to its callback.

#include <string>

namespace qv {

struct HttpResponse {
  bool ok = false;    ///< the transfer completed within its limits with a 2xx status
  long status = 0;    ///< the final HTTP status; 0 when no answer came
  std::string body;   ///< the answer's bytes (text or binary); empty when the transfer broke off
  std::string error;  ///< why it failed, for a log line; empty when `ok`
};

}  // namespace qv
