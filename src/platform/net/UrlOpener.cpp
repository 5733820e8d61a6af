#include "platform/net/UrlOpener.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace qv {
namespace {

constexpr std::size_t kLoggedLength = 120;
constexpr std::string_view kMarketPrefix = "market://";

std::string printable(std::string_view link) {
  std::string out(link.substr(0, kLoggedLength));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  }
  if (link.size() > kLoggedLength) out += "...";
  return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

// A well-formed http or https URL with a host; curl's parser decides, so odd spellings can't slip by.
bool isWebUrl(std::string_view link) {
  if (link.find('\0') != std::string_view::npos) return false;
  const bool hasControl = std::any_of(link.begin(), link.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7f;
  });
  if (hasControl) return false;
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  const std::string text(link);
  char* scheme = nullptr;
  char* host = nullptr;
  const bool web = curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
                   curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                   curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && host[0] &&
                   (curl_strequal(scheme, "http") || curl_strequal(scheme, "https"));
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parsed);
  return web;
}

bool sdlOpen(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace

UrlOpener::UrlOpener(std::string storeWebUrl, bool headless, UrlOpenFunction open)
    : storeWebUrl_(std::move(storeWebUrl)), headless_(headless), open_(open ? std::move(open) : sdlOpen) {}

std::string UrlOpener::resolve(std::string_view link) const {
  if (startsWithNoCase(link, kMarketPrefix)) {
    const std::size_t query = link.find('?');
    if (query == std::string_view::npos || query + 1 >= link.size()) return "";
    const std::string mapped = storeWebUrl_ + std::string(link.substr(query));
    return isWebUrl(mapped) ? mapped : "";
  }
  return isWebUrl(link) ? std::string(link) : "";
}

bool UrlOpener::open(std::string_view link) const {
  const std::string url = resolve(link);
  if (url.empty()) {
    log("url: refused '", printable(link), "': only http, https and market links open");
    return false;
  }
  if (headless_) {
    log("url: would open ", printable(url));
    return true;
  }
  if (!open_(url)) {
    log("url: the system could not open ", printable(url));
    return false;
  }
  return true;
}

}  // namespace qv
