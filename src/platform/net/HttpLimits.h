#pragma once
// How long and how large one HTTP request may get before it is ended as failed.

#include <cstddef>

namespace qv {

struct HttpLimits {
  long connectTimeoutMs = 5000;        ///< time to reach the server
  long timeoutMs = 15000;              ///< time for the whole transfer, redirects included
  std::size_t maxBodyBytes = 1 << 20;  ///< a larger answer is refused and its bytes dropped
  long lowSpeedBytesPerSecond = 100;   ///< slower than this for `lowSpeedSeconds` ends the transfer
  long lowSpeedSeconds = 5;            ///< how long a transfer may stay below `lowSpeedBytesPerSecond`
  long maxRedirects = 5;               ///< redirects followed before giving up
};

}  // namespace qv
