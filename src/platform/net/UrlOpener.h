#pragma once
// Opens links in the system browser or store, but only http, https and market links: a link from a feed or
// a setting must never run script or reach local files. A market link goes to the store's web address.

#include "platform/core/EngineSystem.h"

#include <functional>
#include <string>
#include <string_view>

namespace qv {

/// Hands a checked URL to the system; returns false when the system could not open it.
using UrlOpenFunction = std::function<bool(const std::string& url)>;

class UrlOpener : public EngineSystem {
 public:
  /// `storeWebUrl` receives a market link's query ("market://details?id=X" → "<storeWebUrl>?id=X").
  /// With `headless` links are logged, never opened. `open` defaults to SDL_OpenURL.
  UrlOpener(std::string storeWebUrl, bool headless, UrlOpenFunction open = {});

  /// The URL that `open` would hand to the system, or "" when `link` is refused.
  std::string resolve(std::string_view link) const;
  /// Opens `link` when it is allowed; a refused link gets one log line. True when it was opened (or
  /// logged under headless).
  bool open(std::string_view link) const;

 private:
  std::string storeWebUrl_;
  bool headless_;
  UrlOpenFunction open_;
};

}  // namespace qv
