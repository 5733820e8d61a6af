// The application's analytics provider as the game runs it: analytics.jsonl in the data dir, and with
// the endpoint setting every event delivered once, in order, through outages spanning runs.

#include "platform/net/HttpClient.h"
#include "platform/services/DesktopAnalyticsLog.h"
#include "platform/services/JsonLinesFile.h"
#include "services/Analytics.h"
#include "support/AnalyticsEndpoint.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"
#include "support/NetworkSteps.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace qv::test {
namespace {

using nlohmann::json;

class AnalyticsDeliveryTest : public ::testing::Test {
 protected:
  AnalyticsDeliveryTest() : h(1, settings(), AnalyticsProvider::desktop) {}
  void SetUp() override {
    h.writeBallCounts("10\n12\n14");
    h.writeLevel(3, levelText({{40, {1, 3}}}, 81));
  }
  std::string settings() { return json{{"analytics.endpoint", endpoint.url()}}.dump(); }
  DesktopAnalyticsLog& provider() { return *h.engine().system<DesktopAnalyticsLog>(); }
  HttpClient& http() { return *h.engine().system<HttpClient>(); }
  // Every event the runs logged, oldest first, as analytics.jsonl holds them.
  std::vector<json> logged() {
    std::vector<json> events;
    for (const std::string& line : JsonLinesFile::readLines(h.dataDir().path() / DesktopAnalyticsLog::kLogFileName)) {
      events.push_back(json::parse(line));
    }
    return events;
  }
  bool answered(std::size_t batchesBefore) {
    return stepUntilAnswered(
        h, http(), [&] { return endpoint.batches().size() > batchesBefore && !provider().uploader()->inFlight(); });
  }
  bool drained() {
    return stepUntilAnswered(
        h, http(), [&] { return provider().queue()->entries().empty() && !provider().uploader()->inFlight(); });
  }
  void nextRun() {
    h.advanceWallClock(std::chrono::hours(1));
    h.restart();
  }

  // Must be declared before h: members are built in this order, and h's settings ask the endpoint
  // for its address. It is also destroyed after h, so it outlives the uploader.
  AnalyticsEndpoint endpoint;
  GameHarness h;
};

TEST_F(AnalyticsDeliveryTest, TheRunsEventsAreLinesOfAnalyticsJsonl) {
  endpoint.answer(500);  // delivery plays no part here
  h.startGame(3);
  const std::vector<json> events = logged();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].at("event"), "game_play");
  EXPECT_FALSE(events[0].contains("params"));
  EXPECT_EQ(events[1].at("event"), "game_play_level");
  EXPECT_TRUE(events[1].at("params").at("level_number").is_number_integer());
  EXPECT_EQ(events[1].at("params").at("level_number"), 3);
  // The time differs from run to run, so only the length of its text is compared with a sample.
  EXPECT_EQ(events[1].at("time").get<std::string>().size(), std::string("2027-01-17T08:00:00.000Z").size());
  EXPECT_NE(events[0].at("id"), events[1].at("id"));
}

TEST_F(AnalyticsDeliveryTest, DownForThreeRunsThenUpGetsEveryEventOnceInOrder) {
  endpoint.answer(503);
  for (int run = 0; run < 3; ++run) {
    h.startGame(3);
    // The batch count is taken before any stepping, so each run must make a failed attempt of its
    // own before it ends.
    ASSERT_TRUE(answered(endpoint.batches().size()));
    nextRun();
  }
  endpoint.answer(200);
  ASSERT_TRUE(drained()) << "the backlog goes out as the run starts, before any event of its own";
  // Whole events are compared in order, ids and times included, so a repeat, a gap or a swap
  // fails.
  EXPECT_EQ(endpoint.accepted(), logged());
  h.startGame(3);
  ASSERT_TRUE(drained());

  const std::vector<json> all = logged();
  // Three runs during the outage and one start after it log two events each, 4 * 2 = 8.
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(endpoint.accepted(), all);
  std::set<std::string> ids;
  for (const json& event : all) ids.insert(event.at("id").get<std::string>());
  EXPECT_EQ(ids.size(), all.size());
}

TEST_F(AnalyticsDeliveryTest, ARefusedBatchIsDroppedWithALogLine) {
  endpoint.answer(400);
  LogCapture logs;
  h.startGame(3);
  ASSERT_TRUE(answered(0));
  EXPECT_TRUE(provider().queue()->entries().empty());
  EXPECT_TRUE(logs.contains("refused"));

  endpoint.answer(200);
  Analytics::logEvent("watch_video");
  ASSERT_TRUE(drained());
  EXPECT_EQ(endpoint.acceptedEvents(), std::vector<std::string>{"watch_video"});
}

TEST_F(AnalyticsDeliveryTest, AnOverflowKeepsTheNewestTenThousandAndCountsTheOldestDropped) {
  endpoint.answer(503);
  h.startGame(3);
  for (int i = 0; i < 10000; ++i) Analytics::logEvent("watch_video");
  nextRun();
  endpoint.answer(200);
  ASSERT_TRUE(drained());

  const std::vector<json> all = logged();
  ASSERT_EQ(all.size(), 10002u);
  EXPECT_EQ(endpoint.accepted(), std::vector<json>(all.begin() + 2, all.end())) << "the two oldest dropped";
  const auto batches = endpoint.batches();
  std::vector<int> dropped;
  for (const auto& batch : batches) {
    if (batch.status == 200) dropped.push_back(batch.body.at("dropped"));
  }
  ASSERT_EQ(dropped.size(), 100u);
  EXPECT_EQ(dropped.front(), 2);
  EXPECT_EQ(std::count(dropped.begin(), dropped.end(), 0), 99);
}

}  // namespace
}  // namespace qv::test
