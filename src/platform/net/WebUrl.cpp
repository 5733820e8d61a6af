/*
 * Judges URLs with curl's parser and makes text printable for logs. The byte check runs first, on
 * the whole view, so an embedded zero cannot hide a tail from the parser.
 */
#include "platform/net/WebUrl.h"

#include <curl/curl.h>

#include <algorithm>

namespace qv {

bool isWebUrl(std::string_view url) {
  const bool hasControl = std::any_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) == 0x7f;
  });
  if (url.empty() || hasControl) return false;
  CURLU* parsed = curl_url();
  if (!parsed) return false;
  // curl needs a terminated string, which a view does not promise.
  const std::string text(url);
  char* scheme = nullptr;
  char* host = nullptr;
  const bool web = curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
                   curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                   curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && host[0] &&
                   (curl_strequal(scheme, "http") || curl_strequal(scheme, "https"));
  // The chain above stops at its first failure, so either pointer may still be null here;
  // curl_free accepts that.
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parsed);
  return web;
}

std::string printableUrl(std::string_view text, std::size_t maxLength) {
  std::string out(text.substr(0, maxLength));
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
  }
  if (text.size() > maxLength) out += "...";
  return out;
}

}  // namespace qv
