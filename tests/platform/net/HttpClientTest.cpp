#include "platform/net/HttpClient.h"

#include "support/ClosedPort.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/NetworkSteps.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

using namespace std::chrono_literals;

// 262144 bytes, four times the limit that smallBody sets, so the oversized cases go well past it.
constexpr std::size_t kBigBody = 256 * 1024;

// The loopback server's routes, each showing one way an answer can go wrong (or right).
void addRoutes(test::LoopbackServer& server, std::atomic<int>& silentHeld, std::atomic<bool>& silentAnswered) {
  httplib::Server& routes = server.routes();
  routes.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
  routes.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
    res.status = std::stoi(req.matches[1]);
    res.set_content("oops", "text/plain");
  });
  routes.Get("/silent", [&server, &silentHeld, &silentAnswered](const httplib::Request&, httplib::Response& res) {
    ++silentHeld;
    server.waitForRelease(10s);
    silentAnswered = true;
    res.set_content("late", "text/plain");
  });
  routes.Get("/drip", [&server](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("text/plain", [&server](std::size_t offset, httplib::DataSink& sink) {
      sink.write("x", 1);
      if (server.waitForRelease(1s) || offset >= 30) sink.done();
      return true;
    });
  });
  routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(kBigBody, 'b'), "application/octet-stream");
  });
  routes.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
      const std::string chunk(4096, 'b');
      sink.write(chunk.data(), chunk.size());
      if (offset + chunk.size() >= kBigBody) sink.done();
      return true;
    });
  });
  routes.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
  routes.Get("/redirect-ftp", [&server](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("ftp://127.0.0.1:" + std::to_string(server.port()) + "/text");
  });
  routes.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
  routes.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.get_header_value("Content-Type") + "|" + req.body + "|" + req.get_param_value("appId"),
                    "text/plain");
  });
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    addRoutes(server, silentHeld, silentAnswered);
    server.start();
  }
  // Runs frames until the request is no longer pending.
  bool finish(const HttpRequest& request) {
    return test::stepUntilAnswered(harness, http, [&] { return !request.pending(); });
  }

  // Declared first, destroyed last: the server outlives the client's transfers.
  std::atomic<int> silentHeld{0};
  // Declared first, destroyed last: the server outlives the client's transfers.
  std::atomic<bool> silentAnswered{false};
  test::LoopbackServer server;
  test::EngineHarness harness;
  // Owned by the engine and only referred to here, so the reference is no longer valid once the
  // engine has been restarted.
  HttpClient& http = harness.engine().addSystem(std::make_unique<HttpClient>());
};

// Chooses how the URL is built: from the test server, from a port where nothing listens, or from
// the path taken as it is.
enum class Target { Server, ClosedPort, Absolute };

struct Case {
  const char* name;
  Target target;
  const char* path;  // a path on the server, or a whole URL for Absolute
  HttpLimits limits;
  bool ok;
  long status;
  const char* body;
  const char* errorHas;  // a piece of the error text; "" when ok
};

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as Case. It
// makes failures show the case's name rather than its raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

HttpLimits withTimeout(long ms) {
  HttpLimits limits;
  limits.timeoutMs = ms;
  return limits;
}

HttpLimits dripLimits() {
  HttpLimits limits;
  limits.timeoutMs = 60000;  // far beyond the frame bound: only the low-speed rule can end it in time
  limits.lowSpeedSeconds = 1;
  return limits;
}

HttpLimits smallBody() {
  HttpLimits limits;
  limits.maxBodyBytes = 64 * 1024;
  return limits;
}

class HttpCaseTest : public HttpClientTest, public ::testing::WithParamInterface<Case> {};

TEST_P(HttpCaseTest, AnswersOnceOnTheMainThread) {
  const Case& c = GetParam();
  test::ClosedPort closed;
  const std::string url = c.target == Target::Server       ? server.url(c.path)
                          : c.target == Target::ClosedPort ? closed.url(c.path)
                                                           : c.path;
  int calls = 0;
  std::optional<HttpResponse> answer;
  std::thread::id callbackThread;
  HttpRequest request = http.get(
      url,
      [&](HttpResponse&& response) {
        ++calls;
        callbackThread = std::this_thread::get_id();
        answer = std::move(response);
      },
      c.limits);
  ASSERT_TRUE(finish(request)) << url;
  harness.step(3);

  ASSERT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(answer->ok, c.ok) << answer->error;
  EXPECT_EQ(answer->status, c.status);
  EXPECT_EQ(answer->body, c.body);
  EXPECT_NE(answer->error.find(c.errorHas), std::string::npos) << answer->error;
  EXPECT_EQ(answer->error.empty(), c.ok);
  EXPECT_EQ(http.transfersInFlight(), 0u);
}

// Status 0 means that no response arrived; a transfer broken off later keeps the last status
// received, such as 200 or 302. Bodies of 404 and 500 answers are passed on, while a broken-off
// transfer delivers none. Some error pieces lack their first letter so that they match with or
// without a capital.
INSTANTIATE_TEST_SUITE_P(
    Answers, HttpCaseTest,
    ::testing::Values(
        Case{"Text", Target::Server, "/text", {}, true, 200, "hello", ""},
        Case{"NotFound", Target::Server, "/status/404", {}, false, 404, "oops", "HTTP status 404"},
        Case{"ServerError", Target::Server, "/status/500", {}, false, 500, "oops", "HTTP status 500"},
        Case{"ClosedPort", Target::ClosedPort, "/text", {}, false, 0, "", "onnect"},
        Case{"SilentServerTimesOut", Target::Server, "/silent", withTimeout(1000), false, 0, "", "timed out"},
        Case{"DripEndsTooSlow", Target::Server, "/drip", dripLimits(), false, 200, "", "too slow"},
        Case{"OversizedByLength", Target::Server, "/big", smallBody(), false, 200, "", "larger than 65536 bytes"},
        Case{"OversizedWhileArriving", Target::Server, "/big-chunked", smallBody(), false, 200, "",
             "larger than 65536 bytes"},
        Case{"RedirectFollowed", Target::Server, "/redirect", {}, true, 200, "hello", ""},
        Case{"RedirectToFtpRefused", Target::Server, "/redirect-ftp", {}, false, 302, "", "rotocol"},
        Case{"RedirectLoopBounded", Target::Server, "/loop", {}, false, 302, "", "edirects"},
        Case{"FtpRefused", Target::Absolute, "ftp://127.0.0.1/text", {}, false, 0, "", "refused"},
        Case{"FileRefused", Target::Absolute, "file:///etc/hostname", {}, false, 0, "", "refused"},
        Case{"ScriptRefused", Target::Absolute, "javascript:alert(1)", {}, false, 0, "", "refused"},
        Case{"NoSchemeRefused", Target::Absolute, "127.0.0.1/text", {}, false, 0, "", "refused"}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST_F(HttpClientTest, RefusedSchemeIsLoggedAndNeverFetched) {
  test::LogCapture log;
  bool answered = false;
  HttpRequest request = http.get("file:///etc/hostname", [&](HttpResponse&&) { answered = true; });
  // The refusal is known at once, yet the answer waits for the next frame. Callers can therefore
  // store the returned handle before their callback runs.
  EXPECT_FALSE(answered);  // never called back inside the starting call
  EXPECT_TRUE(log.contains("refused 'file:///etc/hostname'"));
  harness.step();
  EXPECT_TRUE(answered);
}

TEST_F(HttpClientTest, FormFieldsArriveEscaped) {
  std::optional<HttpResponse> answer;
  HttpRequest request = http.postForm(server.url("/form"), {{"appId", "com.example y&z=1/\xc3\xa9"}, {"n", "1"}},
                                      [&](HttpResponse&& response) { answer = std::move(response); });
  ASSERT_TRUE(finish(request));
  ASSERT_TRUE(answer && answer->ok) << (answer ? answer->error : "no answer");
  // The raw body shows the escapes: space as %20, & as %26, = as %3D, / as %2F, and the two bytes
  // of the accented letter as %C3%A9. The last part shows that decoding restores the value.
  EXPECT_EQ(answer->body,
            "application/x-www-form-urlencoded|appId=com.example%20y%26z%3D1%2F%C3%A9&n=1|com.example y&z=1/\xc3\xa9");
}

TEST_F(HttpClientTest, RawBodyArrivesWholeWithItsType) {
  std::optional<HttpResponse> answer;
  // 18 bytes of JSON, a zero byte and "tail" make 23. The explicit length carries the body past
  // the zero.
  const std::string body("{\"events\":[\"a&b\"]}\0tail", 23);
  HttpRequest request = http.postBody(server.url("/form"), body, "application/json",
                                      [&](HttpResponse&& response) { answer = std::move(response); });
  ASSERT_TRUE(finish(request));
  ASSERT_TRUE(answer && answer->ok) << (answer ? answer->error : "no answer");
  // Ends in an empty part, because a JSON body isn't parsed into form fields and so has no appId.
  EXPECT_EQ(answer->body, "application/json|" + body + "|");
}

// Stands for an object that holds a request as a member, so that destroying the object drops the
// request.
struct Owner {
  HttpRequest request;
};

TEST_F(HttpClientTest, CancelledOrDroppedRequestsNeverCallBack) {
  int calls = 0;
  HttpRequest cancelled = http.get(server.url("/silent"), [&](HttpResponse&&) { ++calls; });
  auto owner = std::make_unique<Owner>();
  owner->request = http.get(server.url("/silent"), [&](HttpResponse&&) { ++calls; });
  HttpRequest finished = http.get(server.url("/text"), [&](HttpResponse&&) { ++calls; });
  // On a loaded machine two frames may not reach the server: the answers must be held there before they're dropped.
  ASSERT_TRUE(test::stepUntilAnswered(harness, http, [&] { return silentHeld.load() == 2; }));

  cancelled.cancel();
  owner.reset();
  EXPECT_FALSE(cancelled.pending());
  server.release();  // the silent answers come now, to no one
  ASSERT_TRUE(finish(finished));
  // No transfer is left for a frame to wait on, so the server's threads are waited for in real time, bounded.
  const auto bound = std::chrono::steady_clock::now() + 10s;
  while (!silentAnswered && std::chrono::steady_clock::now() < bound) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(silentAnswered);
  harness.step(30);
  EXPECT_EQ(calls, 1);  // only the request still held
  EXPECT_EQ(http.transfersInFlight(), 0u);
}

TEST_F(HttpClientTest, CallbackMayStartTheNextRequest) {
  // Declared outside the callback: a handle local to it would be destroyed on return and cancel
  // the second request.
  HttpRequest second;
  std::string body;
  HttpRequest first = http.get(server.url("/text"), [&](HttpResponse&&) {
    second = http.get(server.url("/redirect"), [&](HttpResponse&& response) { body = response.body; });
  });
  ASSERT_TRUE(test::stepUntilAnswered(harness, http, [&] { return !body.empty(); }));
  EXPECT_EQ(body, "hello");
}

// Between the frames of a lockstep run the answers of a prompt server come in whole, however loaded the machine,
// so they are delivered in the frame after their requests; a quiet server holds the run for the patience only.
TEST_F(HttpClientTest, SettlingDeliversPromptAnswersInTheNextFrameAndGivesUpOnAQuietServer) {
  std::vector<std::size_t> sizes;
  const auto keep = [&](HttpResponse&& response) { sizes.push_back(response.body.size()); };
  HttpRequest text = http.get(server.url("/text"), keep);
  HttpRequest redirected = http.get(server.url("/redirect"), keep);
  HttpRequest big = http.get(server.url("/big-chunked"), keep);
  http.settle(30s);
  EXPECT_TRUE(sizes.empty());  // delivered by the frame's poll, never between frames
  harness.step();
  EXPECT_EQ(sizes, (std::vector<std::size_t>{5, 5, kBigBody}));

  HttpRequest quiet = http.get(server.url("/silent"), keep);
  http.settle(10ms);
  harness.step();
  EXPECT_TRUE(quiet.pending());
  server.release();
}

TEST_F(HttpClientTest, TeardownDoesNotWaitForTransfersInFlight) {
  bool answered = false;
  HttpRequest request = http.get(server.url("/silent"), [&](HttpResponse&&) { answered = true; });
  harness.step(5);
  harness.restart();  // the engine and its client go while the server still holds the answer
  // Still false, so the restart returned while the server was holding the answer, without waiting
  // for the transfer.
  EXPECT_FALSE(silentAnswered);
  EXPECT_FALSE(answered);
  // The handle outlives its client, and asking it must still work and report that nothing is
  // pending.
  EXPECT_FALSE(request.pending());
}

}  // namespace
}  // namespace qv
