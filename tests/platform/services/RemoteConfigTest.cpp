#include "platform/services/RemoteConfig.h"

#include "support/CaseName.h"
#include "support/ClosedPort.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/NetworkSteps.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>

namespace qv {
namespace {

using namespace std::chrono_literals;

// Whether one logged line holds both pieces.
bool logged(const test::LogCapture& log, const std::string& first, const std::string& second) {
  for (const std::string& line : log.lines()) {
    if (line.find(first) != std::string::npos && line.find(second) != std::string::npos) return true;
  }
  return false;
}

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server.routes().Get("/remote", [this](const httplib::Request&, httplib::Response& res) {
      // Requests are handled on the server's side while the test may be calling answer(), so both
      // lock before touching the status and body.
      std::lock_guard lock(answerMutex);
      res.status = answerStatus;
      res.set_content(answerBody, "application/json");
    });
    server.routes().Get("/late", [this](const httplib::Request&, httplib::Response& res) {
      // Holds the reply back until the test calls release(), or for ten seconds at most.
      server.waitForRelease(10s);
      lateAnswered = true;
      res.set_content(R"({"ball_bonus": 7})", "application/json");
    });
    server.start();
    harness.assetsDir().write("remote.json", "{}");  // as shipped: values come from elsewhere
  }

  void answer(int status, std::string body) {
    std::lock_guard lock(answerMutex);
    answerStatus = status;
    answerBody = std::move(body);
  }

  // A fresh run's configuration: the registered keys, the given sources, started.
  RemoteConfig& open(const std::string& url, const HttpLimits& limits = RemoteConfigSources::smallAnswer()) {
    Engine& engine = harness.engine();
    http = &engine.addSystem(std::make_unique<HttpClient>());
    RemoteConfigSources sources;
    sources.file = harness.assetsDir().path() / "remote.json";
    sources.cacheFile = cacheFile();
    sources.url = url;
    sources.limits = limits;
    RemoteConfig& config = engine.addSystem(std::make_unique<RemoteConfig>(*http, sources));
    config.addBool("display_home_ads", true);
    config.addBool("display_video_ads", true);
    // After the key come its default, lowest and highest value: ball_bonus starts at 0 and takes 0
    // to 100, speed starts at 1 and takes 0.5 to 4.
    config.addInt("ball_bonus", 0, 0, 100);
    config.addFloat("speed", 1.0f, 0.5f, 4.0f);
    config.addString("greeting", "hi");
    // Counting restarts with each run, so the update caused inside cacheBonusOfThree() is left
    // out. Subscribing before start() means no update can slip by uncounted.
    updates = 0;
    config.updated().subscribe([this] { ++updates; });
    config.start();
    return config;
  }

  // Runs frames until the server's answer is in (or given up).
  void settle(RemoteConfig& config) {
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after
    // settle() still run.
    ASSERT_TRUE(test::stepUntilAnswered(harness, *http, [&] { return !config.fetching(); }));
  }

  // RemoteLayerTest writes its cache under this same name, so the two must change together.
  std::filesystem::path cacheFile() const { return harness.dataDir().path() / "remote-config.json"; }

  // A run whose server said {"ball_bonus": 3}, followed by a restart.
  void cacheBonusOfThree() {
    answer(200, R"({"ball_bonus": 3})");
    RemoteConfig& config = open(server.url("/remote"));
    settle(config);
    ASSERT_EQ(config.getInt("ball_bonus"), 3);
    // The data folder outlives the restart, so the next open() finds the 3 in the cache.
    harness.restart();
  }

  // Members are destroyed in reverse order: the mutex, the answer and the flag, which the handlers
  // use, stand before server so that they outlive it.
  std::mutex answerMutex;
  int answerStatus = 200;
  std::string answerBody = "{}";
  std::atomic<bool> lateAnswered{false};
  test::LoopbackServer server;
  test::EngineHarness harness;
  HttpClient* http = nullptr;
  int updates = 0;
};

// ---- merging the layers ----

struct LayerCase {
  const char* name;
  const char* file;    // nullptr: the shipped empty object
  const char* cache;   // nullptr: no cache yet
  const char* server;  // nullptr: no server asked
  int bonus;
  bool homeAds;
  const char* logHas;  // "": nothing logged
};

// GoogleTest calls this to print a parameter; without it a struct like this is shown as raw bytes.
void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

class RemoteLayerTest : public RemoteConfigTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(RemoteLayerTest, LayersMergeKeyByKey) {
  const LayerCase& c = GetParam();
  // The files and the answer have to be in place before open(), which also starts the
  // configuration.
  if (c.file) harness.assetsDir().write("remote.json", c.file);
  if (c.cache) harness.dataDir().write("remote-config.json", c.cache);
  if (c.server) answer(200, c.server);
  test::LogCapture log;
  RemoteConfig& config = open(c.server ? server.url("/remote") : "");
  settle(config);
  EXPECT_EQ(config.getInt("ball_bonus"), c.bonus);
  EXPECT_EQ(config.getBool("display_home_ads"), c.homeAds);
  // No row sets this key, so it must keep its default through all layers.
  EXPECT_TRUE(config.getBool("display_video_ads"));
  if (*c.logHas) {
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(c.logHas)) << (log.lines().empty() ? "" : log.lines()[0]);
  } else {
    // The streamed part is evaluated only when the check fails, and then there is a first line to
    // index.
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layers, RemoteLayerTest,
    ::testing::Values(
        LayerCase{"DefaultsOnly", nullptr, nullptr, nullptr, 0, true, ""},
        LayerCase{"File", R"({"ball_bonus": 1, "display_home_ads": false})", nullptr, nullptr, 1, false, ""},
        LayerCase{"CacheOverFile", R"({"ball_bonus": 1, "display_home_ads": false})", R"({"ball_bonus": 2})", nullptr,
                  2, false, ""},
        LayerCase{"ServerOverCache", R"({"ball_bonus": 1, "display_home_ads": false})", R"({"ball_bonus": 2})",
                  R"({"ball_bonus": 3})", 3, false, ""},
        LayerCase{"BadFileValueKeepsDefault", R"({"ball_bonus": -1, "display_home_ads": false})", nullptr, nullptr, 0,
                  false, "remote.json': ball_bonus = -1 ignored: outside 0 to 100"},
        LayerCase{"FileNotJson", "{\"ball_bonus\": ", nullptr, nullptr, 0, true, "remote.json': not valid JSON"},
        LayerCase{"CorruptCache", nullptr, "{\"ball_bonus\": 3", nullptr, 0, true,
                  "cache '" /* the cache file is named */},
        LayerCase{"CacheNotAnObject", R"({"ball_bonus": 1})", "[2]", nullptr, 1, true, "not a JSON object"}),
    [](const ::testing::TestParamInfo<LayerCase>& p) { return std::string(p.param.name); });

TEST_F(RemoteConfigTest, MissingFileIsOneLogLineNamingIt) {
  std::filesystem::remove(harness.assetsDir().path() / "remote.json");
  test::LogCapture log;
  RemoteConfig& config = open("");
  EXPECT_EQ(config.getInt("ball_bonus"), 0);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(logged(log, (harness.assetsDir().path() / "remote.json").string(), "cannot be read"));
}

TEST_F(RemoteConfigTest, AFolderOrAReadErrorWhereAFileShouldBeIsALogLineNotAnAbort) {
  const auto shipped = harness.assetsDir().path() / "remote.json";
  std::filesystem::remove(shipped);
  harness.assetsDir().writeUnreadable("remote.json");
  std::filesystem::create_directories(cacheFile());
  test::LogCapture log;
  RemoteConfig& config = open("");
  EXPECT_EQ(config.getInt("ball_bonus"), 0);
  EXPECT_TRUE(logged(log, shipped.string(), "Input/output error"));
  EXPECT_TRUE(logged(log, cacheFile().string(), "it is a folder"));
}

// ---- the server's answer ----

TEST_F(RemoteConfigTest, ServerValuesArriveOnceAndStayCachedForTheNextRun) {
  answer(200, R"({"ball_bonus": 3})");
  RemoteConfig& first = open(server.url("/remote"));
  EXPECT_EQ(first.getInt("ball_bonus"), 0);  // nothing waits for the server
  settle(first);
  EXPECT_EQ(first.getInt("ball_bonus"), 3);
  EXPECT_EQ(updates, 1);
  std::ifstream cache(cacheFile());
  // With exceptions turned off a broken cache parses to a discarded value, so the comparison fails
  // and nothing is thrown.
  EXPECT_EQ(nlohmann::json::parse(cache, nullptr, false), nlohmann::json({{"ball_bonus", 3}}));
  EXPECT_FALSE(std::filesystem::exists(cacheFile().string() + ".tmp"));

  harness.restart();
  RemoteConfig& second = open("");  // the server is not asked: the cache alone
  EXPECT_EQ(second.getInt("ball_bonus"), 3);
}

struct BadAnswer {
  const char* name;
  int status;
  std::string body;
  const char* logHas;
};

void PrintTo(const BadAnswer& c, std::ostream* out) { *out << c.name; }

class RemoteBadAnswerTest : public RemoteConfigTest, public ::testing::WithParamInterface<BadAnswer> {};

// The earlier run leaves 3 in the cache. A refused answer must keep it in force, report no update
// and log one line with both the URL and the reason; the restart then shows that the cache was not
// overwritten either.
TEST_P(RemoteBadAnswerTest, KeepsTheLastGoodValueWithALogLine) {
  cacheBonusOfThree();
  answer(GetParam().status, GetParam().body);
  test::LogCapture log;
  const std::string url = server.url("/remote");
  RemoteConfig& config = open(url);
  settle(config);
  EXPECT_EQ(config.getInt("ball_bonus"), 3);
  EXPECT_EQ(updates, 0);
  EXPECT_TRUE(logged(log, url, GetParam().logHas)) << (log.lines().empty() ? "nothing logged" : log.lines()[0]);
  EXPECT_EQ(log.lines().size(), 1u);

  harness.restart();
  EXPECT_EQ(open("").getInt("ball_bonus"), 3);  // the cache still holds the good value
}

INSTANTIATE_TEST_SUITE_P(
    Answers, RemoteBadAnswerTest,
    ::testing::Values(
        BadAnswer{"Garbage", 200, "garbage{", "not valid JSON"}, BadAnswer{"Array", 200, "[3]", "not a JSON object"},
        BadAnswer{"Word", 200, R"({"ball_bonus": "lots"})", "ball_bonus = \"lots\" ignored: not an integer"},
        BadAnswer{"Negative", 200, R"({"ball_bonus": -5})", "ball_bonus = -5 ignored: outside 0 to 100"},
        BadAnswer{"Huge", 200, R"({"ball_bonus": 1000000})", "ball_bonus = 1000000 ignored: outside"},
        BadAnswer{"Fraction", 200, R"({"ball_bonus": 2.5})", "ball_bonus = 2.5 ignored: not an integer"},
        BadAnswer{"Wrapping", 200, R"({"ball_bonus": 4294967299})", "ball_bonus = 4294967299 ignored: outside"},
        BadAnswer{"ServerError", 500, R"({"ball_bonus": 9})", "HTTP status 500"},
        BadAnswer{"Oversized", 200, R"({"greeting": ")" + std::string(100 * 1024, 'x') + "\"}",
                  "larger than 65536 bytes"}),
    [](const ::testing::TestParamInfo<BadAnswer>& p) { return std::string(p.param.name); });

TEST_F(RemoteConfigTest, UnreachableServerKeepsTheCacheWithALogLine) {
  cacheBonusOfThree();
  test::ClosedPort closed;
  test::LogCapture log;
  RemoteConfig& config = open(closed.url("/remote"));
  settle(config);
  EXPECT_EQ(config.getInt("ball_bonus"), 3);
  // The first letter is left off so that both Connect and connect match.
  EXPECT_TRUE(logged(log, closed.url("/remote"), "onnect"));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RemoteConfigTest, TimedOutServerKeepsTheCacheWithALogLine) {
  cacheBonusOfThree();
  HttpLimits impatient = RemoteConfigSources::smallAnswer();
  // One second is less than the ten for which /late may hold its reply, so the client gives up
  // first.
  impatient.timeoutMs = 1000;
  test::LogCapture log;
  RemoteConfig& config = open(server.url("/late"), impatient);
  settle(config);
  EXPECT_EQ(config.getInt("ball_bonus"), 3);
  EXPECT_TRUE(logged(log, server.url("/late"), "timed out"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(updates, 0);
}

// Bad keys are dropped one by one: "lots" is no integer and 9 is above the limit of 4, which makes
// two log lines, while the other two keys apply as one update. The next run still reads 3, so the
// refused value did not push the older good one out of the cache.
TEST_F(RemoteConfigTest, OneBadKeyLeavesTheOthersToApply) {
  cacheBonusOfThree();
  answer(200, R"({"ball_bonus": "lots", "display_home_ads": false, "speed": 9, "greeting": "hello"})");
  test::LogCapture log;
  RemoteConfig& config = open(server.url("/remote"));
  settle(config);
  EXPECT_EQ(config.getInt("ball_bonus"), 3);
  EXPECT_FALSE(config.getBool("display_home_ads"));
  EXPECT_FLOAT_EQ(config.getFloat("speed"), 1.0f);
  EXPECT_EQ(config.getString("greeting"), "hello");
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(log.lines().size(), 2u);  // ball_bonus and speed

  harness.restart();
  RemoteConfig& next = open("");
  EXPECT_EQ(next.getInt("ball_bonus"), 3);
  EXPECT_FALSE(next.getBool("display_home_ads"));
}

TEST_F(RemoteConfigTest, LateServerDoesNotHoldFramesBack) {
  cacheBonusOfThree();
  RemoteConfig& config = open(server.url("/late"));
  // These frames must be done before the ten seconds in /late run out; past that the server would
  // answer unasked and the next check would fail.
  harness.step(600);  // plain frames: none may wait for the answer
  EXPECT_FALSE(lateAnswered);
  EXPECT_TRUE(config.fetching());
  EXPECT_EQ(config.getInt("ball_bonus"), 3);
  EXPECT_EQ(updates, 0);

  server.release();
  settle(config);
  EXPECT_EQ(config.getInt("ball_bonus"), 7);
  EXPECT_EQ(updates, 1);
}

// ---- what each type of key takes ----

struct ValueCase {
  const char* key;
  const char* value;  // JSON text
  const char* read;   // the value read back, as JSON text
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.key << " = " << c.value; }

class RemoteValueTest : public RemoteConfigTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(RemoteValueTest, KeysTakeOnlyTheirTypeAndRange) {
  const ValueCase& c = GetParam();
  harness.assetsDir().write("remote.json", std::string("{\"") + c.key + "\": " + c.value + "}");
  test::LogCapture log;
  RemoteConfig& config = open("");
  // Stays null when no line below knows the key, so a new key in the table also needs its getter
  // here.
  nlohmann::json read;
  const std::string key = c.key;
  if (key == "display_home_ads") read = config.getBool(key);
  if (key == "ball_bonus") read = config.getInt(key);
  if (key == "speed") read = config.getFloat(key);
  if (key == "greeting") read = config.getString(key);
  EXPECT_EQ(read, nlohmann::json::parse(c.read));
  // A value was taken if it reads back equal as JSON. Integers and floats compare by value, so 4
  // equals 4.0, but 0 does not equal true. A row meant to be refused must therefore differ from
  // the key's default.
  const bool accepted = nlohmann::json::parse(c.value) == read;
  EXPECT_EQ(log.contains(key + " = "), !accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RemoteValueTest,
    ::testing::Values(ValueCase{"display_home_ads", "false", "false"}, ValueCase{"display_home_ads", "0", "true"},
                      ValueCase{"display_home_ads", "\"false\"", "true"}, ValueCase{"display_home_ads", "null", "true"},
                      ValueCase{"ball_bonus", "0", "0"}, ValueCase{"ball_bonus", "100", "100"},
                      ValueCase{"ball_bonus", "101", "0"}, ValueCase{"ball_bonus", "-1", "0"},
                      ValueCase{"ball_bonus", "\"3\"", "0"}, ValueCase{"ball_bonus", "3.0", "0"},
                      ValueCase{"ball_bonus", "4294967299", "0"}, ValueCase{"ball_bonus", "18446744073709551615", "0"},
                      ValueCase{"ball_bonus", "true", "0"}, ValueCase{"ball_bonus", "[3]", "0"},
                      ValueCase{"speed", "2.5", "2.5"}, ValueCase{"speed", "4", "4"}, ValueCase{"speed", "0.4", "1"},
                      ValueCase{"speed", "1e30", "1"}, ValueCase{"speed", "\"2\"", "1"},
                      ValueCase{"greeting", "\"hello\"", "\"hello\""}, ValueCase{"greeting", "3", "\"hi\""},
                      ValueCase{"greeting", "{}", "\"hi\""}),
    [](const ::testing::TestParamInfo<ValueCase>& row) {
      return test::caseName(row.index, std::string(row.param.key) + " " + row.param.value);
    });

TEST_F(RemoteConfigTest, MisreadKeysGiveEmptyValuesAndAreLoggedOnce) {
  test::LogCapture log;
  RemoteConfig& config = open("");
  EXPECT_EQ(config.getInt("unknown"), 0);
  EXPECT_EQ(config.getInt("unknown"), 0);
  EXPECT_EQ(config.getString("ball_bonus"), "");
  EXPECT_EQ(config.getString("ball_bonus"), "");
  // Four misreads give two lines: one for the unregistered key and one for the integer read as
  // text, each on the first read alone.
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("unknown is not a registered key"));
  EXPECT_TRUE(log.contains("ball_bonus is read as the wrong type"));
}

}  // namespace
}  // namespace qv
