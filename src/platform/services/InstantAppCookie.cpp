#include "platform/services/InstantAppCookie.h"

#include "platform/core/Log.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace qv {

InstantAppCookie::InstantAppCookie(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error) && !error) return;  // absent: the usual case, nothing to say
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) {
    log("instant-app cookie: cannot read ", file.string(), " (", std::strerror(errno), "); taken as absent");
    return;
  }
  std::array<char, 4096> buffer;
  while (bytesRead_ < kMaxBytes) {
    const std::size_t want = std::min(buffer.size(), kMaxBytes - bytesRead_);
    const std::size_t got = std::fread(buffer.data(), 1, want, in.get());
    bytesRead_ += got;
    if (got < want) break;
  }
  if (std::ferror(in.get())) {
    log("instant-app cookie: cannot read ", file.string(), " (", std::strerror(errno), "); taken as absent");
    bytesRead_ = 0;
    return;
  }
  found_ = true;
}

bool InstantAppCookie::isPresent() const { return bytesRead_ > 0; }

}  // namespace qv
