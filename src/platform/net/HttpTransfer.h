#pragma once
// One request's state, shared by the client that runs it and the handle that may cancel it.
// Internal to the HTTP client.

#include "platform/net/HttpResponse.h"

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace qv {

/// Called on the main thread, during the frame's poll, once a request is over.
using HttpCallback = std::function<void(HttpResponse&&)>;

struct HttpTransfer {
  CURL* easy = nullptr;                             ///< null for a request refused before it started
  HttpCallback callback;                            ///< emptied when the request is cancelled or delivered
  HttpResponse response;                            ///< filled as the answer arrives
  std::string postBody;                             ///< the body of a POST, kept alive while curl sends it
  curl_slist* headers = nullptr;                    ///< extra request headers, freed with the easy handle
  std::size_t maxBodyBytes = 0;                     ///< the body limit of this request
  bool oversized = false;                           ///< the body went past `maxBodyBytes`
  bool cancelled = false;                           ///< the owner no longer wants the answer
  bool finished = false;                            ///< over; delivered at the poll
  CURLcode result = CURLE_OK;                       ///< curl's verdict once finished
  std::chrono::steady_clock::time_point startedAt;  ///< when the request was made
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

}  // namespace qv
