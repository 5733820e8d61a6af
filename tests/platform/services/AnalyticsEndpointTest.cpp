#include "platform/services/DesktopAnalyticsLog.h"

#include "support/AnalyticsEndpoint.h"
#include "support/ClosedPort.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace qv {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

class AnalyticsEndpointTest : public ::testing::Test {
 protected:
  DesktopAnalyticsLog makeAnalytics(std::string url, std::size_t capacity = 10000) {
    DesktopAnalyticsLogOptions options;
    options.dataDir = dir.path();
    options.endpoint = std::move(url);
    options.runId = "run";
    options.clock = [this] { return now; };
    options.queueCapacity = capacity;
    return {&http, options};
  }
  // Frames until `done`, each polling the provider and the network (the wait sits between frames).
  bool pump(DesktopAnalyticsLog& analytics, const std::function<bool()>& done, int maxFrames = 500) {
    for (int i = 0; i < maxFrames; ++i) {
      analytics.poll();
      http.waitForActivity(10);
      http.poll();
      analytics.flush();
      if (done()) return true;
    }
    return false;
  }
  bool drain(DesktopAnalyticsLog& analytics) {
    return pump(analytics, [&] { return analytics.queue()->entries().empty() && !analytics.uploader()->inFlight(); });
  }
  bool oneAnswer(DesktopAnalyticsLog& analytics, std::size_t before) {
    return pump(analytics, [&] { return endpoint.batches().size() > before && !analytics.uploader()->inFlight(); });
  }

  test::TempDir dir;
  HttpClient http;
  test::AnalyticsEndpoint endpoint;
  // An arbitrary fixed start, so that no result depends on the real time.
  std::chrono::system_clock::time_point now{std::chrono::hours(500000)};
};

TEST_F(AnalyticsEndpointTest, DownForThreeRunsThenUpGetsEveryEventOnceInOrder) {
  std::vector<std::string> logged;
  endpoint.answer(503);
  for (int run = 0; run < 3; ++run) {
    DesktopAnalyticsLog analytics = makeAnalytics(endpoint.url());
    for (int i = 0; i < 3; ++i) {
      logged.push_back("r" + std::to_string(run) + "e" + std::to_string(i));
      analytics.logEvent(logged.back());
    }
    ASSERT_TRUE(oneAnswer(analytics, endpoint.batches().size()));
    now += 1h;
  }
  endpoint.answer(200);
  DesktopAnalyticsLog analytics = makeAnalytics(endpoint.url());
  ASSERT_TRUE(drain(analytics));  // the backlog goes out without a new event
  EXPECT_EQ(endpoint.acceptedEvents(), logged);
  analytics.logEvent("last");
  logged.emplace_back("last");
  ASSERT_TRUE(drain(analytics));

  EXPECT_EQ(endpoint.acceptedEvents(), logged);
  EXPECT_EQ(endpoint.batches().back().contentType, "application/json");
  EXPECT_EQ(endpoint.batches().back().body.at("dropped"), 0);
}

TEST_F(AnalyticsEndpointTest, RetriesWithBackoffOnlyForTransientAnswers) {
  struct StatusCase {
    int status;
    bool retried;
  };
  for (const StatusCase c :
       {StatusCase{408, true}, {429, true}, {500, true}, {503, true}, {400, false}, {404, false}, {301, false}}) {
    SCOPED_TRACE(c.status);
    test::TempDir fresh;
    endpoint.answer(c.status);
    DesktopAnalyticsLogOptions options;
    options.dataDir = fresh.path();
    options.endpoint = endpoint.url();
    options.clock = [this] { return now; };
    DesktopAnalyticsLog analytics(&http, options);
    test::LogCapture logs;
    analytics.logEvent("e");
    ASSERT_TRUE(oneAnswer(analytics, endpoint.batches().size()));
    EXPECT_EQ(analytics.queue()->entries().size(), c.retried ? 1u : 0u);
    EXPECT_EQ(logs.contains("dropped"), !c.retried);
  }
}

TEST_F(AnalyticsEndpointTest, BackoffDoublesToFiveMinutesAndWaitsOnTheClock) {
  endpoint.answer(503);
  DesktopAnalyticsLog analytics = makeAnalytics(endpoint.url());
  analytics.logEvent("e");
  const int expected[] = {2, 4, 8, 16, 32, 64, 128, 256, 300, 300};
  for (const int seconds : expected) {
    const std::size_t before = endpoint.batches().size();
    ASSERT_TRUE(oneAnswer(analytics, before));
    EXPECT_EQ(analytics.uploader()->backoff(), std::chrono::seconds(seconds));
    now += std::chrono::seconds(seconds) - 1ms;
    pump(
        analytics, [] { return false; }, 5);
    EXPECT_EQ(endpoint.batches().size(), before + 1) << "sent before the backoff passed";
    now += 1ms;
  }
  endpoint.answer(200);
  ASSERT_TRUE(drain(analytics));
  EXPECT_EQ(analytics.uploader()->backoff(), 0s);
}

TEST_F(AnalyticsEndpointTest, NoAnswerIsRetried) {
  test::ClosedPort closed;
  DesktopAnalyticsLog analytics = makeAnalytics(closed.url("/events"));
  analytics.logEvent("e");
  // Nothing listens on this port, so no batch can be counted. The first backoff step of 2 seconds
  // is the sign that the attempt failed.
  ASSERT_TRUE(pump(analytics, [&] { return analytics.uploader()->backoff() == 2s; }));
  EXPECT_EQ(analytics.queue()->entries().size(), 1u);
}

TEST_F(AnalyticsEndpointTest, AnEndpointThatIsNoWebUrlIsIgnoredOnce) {
  for (const char* url : {"file:///tmp/events", "javascript:alert(1)", "not a url"}) {
    SCOPED_TRACE(url);
    // Capturing starts before the log is made, so a line from its construction counts too.
    // Construction and the logged event together may give just one.
    test::LogCapture logs;
    DesktopAnalyticsLog analytics = makeAnalytics(url);
    analytics.logEvent("e");
    EXPECT_EQ(analytics.queue(), nullptr);
    EXPECT_EQ(logs.lines().size(), 1u);
  }
}

TEST_F(AnalyticsEndpointTest, AnOverflowDropsTheOldestAndCountsThem) {
  {
    // Eight events in a queue of five: e0 to e2 are dropped and e3 to e7 stay.
    DesktopAnalyticsLog offline = makeAnalytics(endpoint.url(), 5);
    for (int i = 0; i < 8; ++i) offline.logEvent("e" + std::to_string(i));
  }  // never polled: all of it waits on disk
  DesktopAnalyticsLog analytics = makeAnalytics(endpoint.url(), 5);
  ASSERT_TRUE(drain(analytics));
  analytics.logEvent("later");
  ASSERT_TRUE(drain(analytics));

  const auto batches = endpoint.batches();
  ASSERT_EQ(batches.size(), 2u);
  // The first batch after the restart reports the 3 lost events. Once it is accepted the count is
  // cleared, so the second reports 0 and no loss is counted twice.
  EXPECT_EQ(batches[0].body.at("dropped"), 3);
  EXPECT_EQ(batches[1].body.at("dropped"), 0);
  EXPECT_EQ(endpoint.acceptedEvents(), (std::vector<std::string>{"e3", "e4", "e5", "e6", "e7", "later"}));
}

TEST_F(AnalyticsEndpointTest, BatchesHoldAtMostAHundredOneInFlight) {
  DesktopAnalyticsLog analytics = makeAnalytics(endpoint.url());
  // All are logged before the first poll, so the batches can fill up: 250 gives 100, 100 and 50.
  for (int i = 0; i < 250; ++i) analytics.logEvent("e");
  ASSERT_TRUE(drain(analytics));
  std::vector<std::size_t> sizes;
  for (const auto& batch : endpoint.batches()) sizes.push_back(batch.body.at("events").size());
  EXPECT_EQ(sizes, (std::vector<std::size_t>{100, 100, 50}));
}

}  // namespace
}  // namespace qv
