#include "platform/net/UrlOpener.h"

#include "platform/core/Log.h"
#include "platform/net/WebUrl.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace qv {
namespace {

constexpr std::size_t kLoggedLength = 120;
constexpr std::string_view kMarketPrefix = "market://";

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool sdlOpen(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace

UrlOpener::UrlOpener(std::string storeWebUrl, bool headless, UrlOpenFunction open)
    : storeWebUrl_(std::move(storeWebUrl)), headless_(headless), open_(open ? std::move(open) : sdlOpen) {}

std::string UrlOpener::resolve(std::string_view link) const {
  if (startsWithNoCase(link, kMarketPrefix)) {
    const std::size_t query = link.find('?');
    // A market link without a query, or with nothing after the '?', names no item and is refused.
    if (query == std::string_view::npos || query + 1 >= link.size()) return "";
    const std::string mapped = storeWebUrl_ + std::string(link.substr(query));
    // The mapped address is checked too, because the configured store address and the link's query
    // are both unchecked until here.
    return isWebUrl(mapped) ? mapped : "";
  }
  return isWebUrl(link) ? std::string(link) : "";
}

bool UrlOpener::open(std::string_view link) const {
  const std::string url = resolve(link);
  if (url.empty()) {
    log("url: refused '", printableUrl(link, kLoggedLength), "': only http, https and market links open");
    return false;
  }
  if (headless_) {
    log("url: would open ", printableUrl(url, kLoggedLength));
    return true;
  }
  if (!open_(url)) {
    log("url: the system could not open ", printableUrl(url, kLoggedLength));
    return false;
  }
  return true;
}

}  // namespace qv
