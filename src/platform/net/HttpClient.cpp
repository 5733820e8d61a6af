#include "platform/net/HttpClient.h"

#include "platform/core/Log.h"
#include "platform/net/WebUrl.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>

namespace qv {
namespace {

constexpr const char* kProtocols = "http,https";

// curl's global setup is per process, while several clients may be constructed; the flag lets the
// first one do it.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Keeps the answer's bytes; one past the limit ends the transfer.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<HttpTransfer*>(user);
  const std::size_t bytes = size * count;
  // Checked before appending, so the body never exceeds the limit: with 900 bytes held and a limit
  // of 1000, a chunk of 200 is refused whole. The flag lets judge() tell this from other write
  // errors.
  if (transfer.response.body.size() + bytes > transfer.maxBodyBytes) {
    transfer.oversized = true;
    return CURL_WRITEFUNC_ERROR;
  }
  transfer.response.body.append(data, bytes);
  return bytes;
}

// The fields {"q", "a b"} and {"n", "1"} become q=a%20b&n=1. Each escaped piece is allocated by
// curl and must go back through curl_free, which accepts null.
std::string escapedForm(CURL* easy, const FormFields& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    for (const std::string* part : {&name, &value}) {
      char* escaped = curl_easy_escape(easy, part->data(), static_cast<int>(part->size()));
      if (escaped) body += escaped;
      curl_free(escaped);
      if (part == &name) body += '=';
    }
  }
  return body;
}

// Turns curl's verdict and the status into the response's ok flag and error text.
void judge(HttpTransfer& transfer) {
  HttpResponse& response = transfer.response;
  if (transfer.easy) curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
  // Size comes first, since curl reports a refused chunk merely as a write error. The flag covers
  // bytes that crossed the limit on arrival, the curl code a length known to be too large.
  if (transfer.oversized || transfer.result == CURLE_FILESIZE_EXCEEDED) {
    response.error = "answer larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
  } else if (transfer.result != CURLE_OK) {
    // The buffer holds the detailed message when curl wrote one; otherwise the general text for
    // the code has to do.
    response.error = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(transfer.result);
  } else if (response.status < 200 || response.status > 299) {
    response.error = "HTTP status " + std::to_string(response.status);
  }
  // A transfer that broke off hands out no partial bytes; an error status keeps its body.
  if (transfer.result != CURLE_OK || transfer.oversized) response.body.clear();
  response.ok = response.error.empty();
}

}  // namespace

HttpClient::HttpClient() {
  initCurlOnce();
  multi_ = curl_multi_init();
  transfers_.reserve(8);
  finished_.reserve(8);
}

HttpClient::~HttpClient() {
  // Easy handles must leave the multi handle before it is cleaned up.
  for (const auto& transfer : transfers_) release(*transfer);
  curl_multi_cleanup(multi_);
}

HttpRequest HttpClient::get(const std::string& url, HttpCallback callback, const HttpLimits& limits) {
  return start(url, nullptr, std::move(callback), limits);
}

HttpRequest HttpClient::postForm(const std::string& url, const FormFields& fields, HttpCallback callback,
                                 const HttpLimits& limits) {
  // Only a pointer to the caller's fields is kept; that is enough because start() escapes them
  // before it returns.
  Upload upload{&fields, {}, {}};
  return start(url, &upload, std::move(callback), limits);
}

HttpRequest HttpClient::postBody(const std::string& url, std::string body, const std::string& contentType,
                                 HttpCallback callback, const HttpLimits& limits) {
  Upload upload{nullptr, std::move(body), contentType};
  return start(url, &upload, std::move(callback), limits);
}

HttpRequest HttpClient::start(const std::string& url, Upload* upload, HttpCallback callback, const HttpLimits& limits) {
  auto transfer = std::make_shared<HttpTransfer>();
  transfer->callback = std::move(callback);
  transfer->maxBodyBytes = limits.maxBodyBytes;
  transfer->startedAt = std::chrono::steady_clock::now();
  transfers_.push_back(transfer);
  // A refused or unstartable request still answers, at the next poll, so its owner never waits forever.
  if (!isWebUrl(url)) {
    log("http: refused '", printableUrl(url), "': only http and https URLs are fetched");
    transfer->response.error = "refused: not an http or https URL";
    transfer->finished = true;
  } else if (!multi_ || !(transfer->easy = curl_easy_init())) {
    log("http: cannot start a transfer for '", printableUrl(url), "'");
    transfer->response.error = "cannot start a transfer";
    transfer->finished = true;
  } else {
    configure(*transfer, url, upload, limits);
    if (curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
      curl_easy_cleanup(transfer->easy);
      transfer->easy = nullptr;
      curl_slist_free_all(transfer->headers);
      transfer->headers = nullptr;
      log("http: cannot start a transfer for '", printableUrl(url), "'");
      transfer->response.error = "cannot start a transfer";
      transfer->finished = true;
    }
  }
  return HttpRequest(transfer);
}

void HttpClient::configure(HttpTransfer& transfer, const std::string& url, Upload* upload, const HttpLimits& limits) {
  CURL* easy = transfer.easy;
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Teardown must not wait for a name lookup still running in curl's resolver thread.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
  if (upload) {
    transfer.postBody = upload->fields ? escapedForm(easy, *upload->fields) : std::move(upload->body);
    if (!upload->contentType.empty()) {
      transfer.headers = curl_slist_append(nullptr, ("Content-Type: " + upload->contentType).c_str());
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    }
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.postBody.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postBody.size()));
  }
}

void HttpClient::poll() {
  if (transfers_.empty()) return;
  dropCancelled();
  int running = 0;
  curl_multi_perform(multi_, &running);
  markFinished();
  collectFinished();
  deliverFinished();
}

void HttpClient::waitForActivity(int maxMs, std::chrono::steady_clock::duration youngerThan) {
  if (transfers_.empty()) return;
  const auto now = std::chrono::steady_clock::now();
  const bool ready = std::any_of(transfers_.begin(), transfers_.end(),
                                 [](const auto& transfer) { return transfer->finished || transfer->cancelled; });
  const bool young = std::any_of(transfers_.begin(), transfers_.end(),
                                 [&](const auto& transfer) { return now - transfer->startedAt < youngerThan; });
  // A finished or cancelled transfer already gives poll() work, so waiting would only delay it.
  // One young transfer is enough to wait for: with a limit of 5 seconds, transfers aged 6 and 2
  // wait, while one aged 6 alone doesn't.
  if (ready || !young) return;
  curl_multi_poll(multi_, nullptr, 0, maxMs, nullptr);
}

void HttpClient::settle(std::chrono::steady_clock::duration patience) {
  while (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    markFinished();
    const auto now = std::chrono::steady_clock::now();
    auto until = now;
    for (const auto& transfer : transfers_) {
      if (!transfer->finished && !transfer->cancelled) until = std::max(until, transfer->startedAt + patience);
    }
    if (until <= now) return;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(left.count()), nullptr);
  }
}

void HttpClient::dropCancelled() {
  std::erase_if(transfers_, [this](const std::shared_ptr<HttpTransfer>& transfer) {
    // Released before the list drops its pointer, since curl still holds the transfer's address
    // until then.
    if (transfer->cancelled) release(*transfer);
    return transfer->cancelled;
  });
}

void HttpClient::markFinished() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
    HttpTransfer* done = nullptr;
    if (message->msg != CURLMSG_DONE || curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done) != CURLE_OK ||
        !done) {
      continue;
    }
    done->result = message->data.result;
    done->finished = true;
    judge(*done);
  }
}

void HttpClient::collectFinished() {
  // Finished transfers leave the list before any callback runs, so callbacks may start new ones.
  for (const auto& transfer : transfers_) {
    if (transfer->finished) finished_.push_back(transfer);
  }
  std::erase_if(transfers_, [](const std::shared_ptr<HttpTransfer>& transfer) { return transfer->finished; });
}

void HttpClient::deliverFinished() {
  for (const auto& transfer : finished_) {
    // curl's resources are freed first, so they are gone even if the callback keeps the request's
    // handle.
    release(*transfer);
    // Moved out so that whatever the callback captured is freed after this round, even while an
    // HttpRequest still shares the transfer. Requests started inside it join transfers_, not the
    // list being walked, and are answered by a later poll.
    HttpCallback callback = std::move(transfer->callback);
    transfer->callback = nullptr;
    // A callback may cancel a later transfer of this same batch; that one stays silent.
    if (callback && !transfer->cancelled) callback(std::move(transfer->response));
  }
  finished_.clear();
}

// Does nothing on a transfer without an easy handle, so a repeated call is harmless. The header
// list goes last because the easy handle refers to it until cleaned up.
void HttpClient::release(HttpTransfer& transfer) {
  if (!transfer.easy) return;
  curl_multi_remove_handle(multi_, transfer.easy);
  curl_easy_cleanup(transfer.easy);
  transfer.easy = nullptr;
  curl_slist_free_all(transfer.headers);
  transfer.headers = nullptr;
}

}  // namespace qv
