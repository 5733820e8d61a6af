#include "services/RemoteSettingsHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RemoteConfig.h"
#include "play/GameControll.h"
#include "services/BootedGame.h"
#include "support/ClosedPort.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/NetworkSteps.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// Has to equal the counts SetUp writes, because the tests add the bonus to it: 20 + 3 = 23.
constexpr int kStartBalls = 20;

// The remote-settings server of one test: "/remote" answers what the test sets, "/never" holds the
// request until the server stops.
struct RemoteServer {
  RemoteServer() {
    server.routes().Get("/remote", [this](const httplib::Request&, httplib::Response& res) {
      // The server answers on its own thread while the test may call answer(), so both lock, and a
      // status is sent with the body that was set with it.
      std::lock_guard lock(mutex);
      res.status = status;
      res.set_content(body, "application/json");
    });
    server.routes().Get("/never", [this](const httplib::Request&, httplib::Response& res) {
      server.waitForRelease(5s);
      // If this answer ever counted, the bonus would be 9, where the test expects 0.
      res.set_content(R"({"ball_bonus": 9})", "application/json");
    });
    // Comes last so that both routes are in place before the first request.
    server.start();
  }
  void answer(int answerStatus, std::string answerBody) {
    std::lock_guard lock(mutex);
    status = answerStatus;
    body = std::move(answerBody);
  }

  LoopbackServer server;
  std::mutex mutex;
  int status = 200;
  std::string body = "{}";
};

std::string settingsFor(const std::string& url) { return R"({"remoteSettingsUrl": ")" + url + R"("})"; }

class RemoteSettingsHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writeBallCounts("20\n20\n20");
    for (int level = 1; level <= 3; ++level) h.writeLevel(level, levelText({{40, {1, 9}}}, 81));
  }

  // A run against `url` booted into `level`, stepped until the server's answer (or its failure) is in.
  void run(const std::string& url, int level = 1) {
    h.setSettings(settingsFor(url));
    h.restart();
    ASSERT_TRUE(bootGame(h, level));
    RemoteConfig& config = *h.engine().system<RemoteConfig>();
    // fetching() turns false after a failure too, so the same wait serves the closed port.
    ASSERT_TRUE(stepUntilAnswered(h, *h.engine().system<HttpClient>(), [&] { return !config.fetching(); }));
    h.step();
  }
  int bonus() const { return RemoteSettingsHandler::current().ball_bonus; }

  RemoteServer remote;
  GameHarness h;
  ClosedPort closed;
};

// The second run reaches no server, so its 3 can only come from what the first run stored.
TEST_F(RemoteSettingsHandlerTest, AServedBonusShowsThisRunAndTheNextRunsStartsAddItWithTheServerGone) {
  remote.answer(200, R"({"ball_bonus": 3})");
  run(remote.server.url("/remote"));
  EXPECT_EQ(bonus(), 3);
  const nlohmann::json state = h.engine().state().snapshot();
  EXPECT_EQ(state["remote"]["ball_bonus"], 3);
  // The answer doesn't name this setting, so it keeps its default.
  EXPECT_EQ(state["remote"]["display_video_ads"], true);

  LogCapture log;
  run(closed.url("/remote"), 2);  // a new-level start: level 2 was never saved
  EXPECT_TRUE(log.contains(closed.url("/remote"))) << "the failure names the URL";
  EXPECT_EQ(bonus(), 3);
  EXPECT_EQ(GameControll::totalBall, kStartBalls + 3);
  // A bonus added again on each start would give 26 here instead of 23.
  h.game().StartPlay();  // a retry of the same level
  EXPECT_EQ(GameControll::totalBall, kStartBalls + 3);
}

struct BadAnswer {
  // Ends the test's name, so it has to be unique and made of letters, digits or underscores.
  const char* name;
  bool goodBefore;  // a run got {"ball_bonus": 3} first
  int status;
  std::string body;
  const char* reason;  // a part of the log line
};

class BadAnswerTest : public RemoteSettingsHandlerTest, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(BadAnswerTest, ABadAnswerKeepsTheLastGoodBonusOrTheDefaultAndIsLogged) {
  const BadAnswer& c = GetParam();
  if (c.goodBefore) {
    remote.answer(200, R"({"ball_bonus": 3})");
    run(remote.server.url("/remote"));
    ASSERT_EQ(bonus(), 3);
  }
  remote.answer(c.status, c.body);
  LogCapture log;
  run(remote.server.url("/remote"));
  EXPECT_EQ(bonus(), c.goodBefore ? 3 : 0);
  EXPECT_TRUE(RemoteSettingsHandler::current().display_video_ads);
  EXPECT_TRUE(log.contains(c.reason)) << "logged: " << (log.lines().empty() ? "" : log.lines().back());
  EXPECT_TRUE(log.contains(remote.server.url("/remote")));
}

// The serverError and oversized rows carry a bonus of 7, which is in range, so only the status or
// the length can be the ground for refusing them.
INSTANTIATE_TEST_SUITE_P(
    Answers, BadAnswerTest,
    ::testing::Values(BadAnswer{"garbage", true, 200, "#!garbage", "not valid JSON"},
                      BadAnswer{"anArray", true, 200, "[3]", "not a JSON object"},
                      BadAnswer{"aWord", true, 200, R"({"ball_bonus": "lots"})", "not an integer"},
                      BadAnswer{"negative", true, 200, R"({"ball_bonus": -5})", "outside 0 to 100"},
                      BadAnswer{"huge", true, 200, R"({"ball_bonus": 1000000})", "outside 0 to 100"},
                      BadAnswer{"serverError", true, 500, R"({"ball_bonus": 7})", "HTTP status 500"},
                      BadAnswer{"oversized", true, 200,
                                R"({"ball_bonus": 7, "pad": ")" + std::string(70000, 'x') + "\"}", "larger than"},
                      BadAnswer{"garbageFirst", false, 200, "#!garbage", "not valid JSON"},
                      BadAnswer{"negativeFirst", false, 200, R"({"ball_bonus": -5})", "outside 0 to 100"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RemoteSettingsHandlerTest, ACorruptCacheOrNoServerAndNoCacheGiveTheDefaults) {
  for (const char* cache : {"{\"ball_bonus\": 3", ""}) {
    SCOPED_TRACE(cache);
    // Clears what the previous pass left; the pass with the empty text then runs without a cache
    // file.
    std::filesystem::remove(h.dataDir().path() / "remote_config.json");
    if (*cache) h.dataDir().write("remote_config.json", cache);
    LogCapture log;
    run(closed.url("/remote"));
    EXPECT_EQ(bonus(), 0);
    EXPECT_TRUE(RemoteSettingsHandler::current().display_home_ads);
    EXPECT_TRUE(RemoteSettingsHandler::current().display_video_ads);
    EXPECT_EQ(GameControll::totalBall, kStartBalls);
    // A damaged cache has to be logged, while a missing one must not be reported as bad JSON.
    EXPECT_EQ(log.contains("not valid JSON"), *cache != '\0');
  }
}

// run() can't serve here, since it waits for the fetch to end and this one stays open.
TEST_F(RemoteSettingsHandlerTest, AServerThatNeverAnswersHoldsNoFrame) {
  h.setSettings(settingsFor(remote.server.url("/never")));
  h.restart();
  ASSERT_TRUE(bootGame(h, 1));
  const std::int64_t frame = h.engine().time().frameCount();
  h.step(600);
  EXPECT_EQ(h.engine().time().frameCount(), frame + 600);
  EXPECT_TRUE(h.engine().system<RemoteConfig>()->fetching()) << "the frames went on without the answer";
  EXPECT_EQ(bonus(), 0);
}

}  // namespace
}  // namespace qv::test
