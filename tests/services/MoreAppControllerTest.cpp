#include "services/MoreAppController.h"

#include "platform/net/DownloadCache.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlOpener.h"
#include "platform/render/Image.h"
#include "platform/render/PngFile.h"
#include "platform/services/RecordingAnalyticsLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "play/GameControll.h"
#include "scenes/Game.h"
#include "screens/BackDeviceGame.h"
#include "screens/BackDeviceStart.h"
#include "screens/ControlEndgame.h"
#include "services/AdsItem.h"
#include "services/Analytics.h"
#include "support/ClosedPort.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/LoopbackServer.h"
#include "support/NetworkSteps.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::string pngBytes(int width, int height) {
  const qv::test::TempDir dir;
  const auto file = dir.path() / "p.png";
  qv::PngFile::write(qv::Image(width, height, {200, 80, 40, 255}), file);
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG signature and header claiming 5000 × 5000, and nothing after it.
std::string hugeHeader() {
  std::string bytes = pngBytes(4, 4).substr(0, 33);
  const char side[4] = {0, 0, 0x13, static_cast<char>(0x88)};  // 5000, big-endian
  bytes.replace(16, 4, side, 4);
  bytes.replace(20, 4, side, 4);
  return bytes;
}

// The promotion server: the feed at its path, pictures by name; counts what was asked.
class PromoServer {
 public:
  PromoServer() {
    server_.routes().Post(MoreAppController::kFeedPath, [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex_);
        appId_ = req.get_param_value("appId");
      }
      if (silentFeed) server_.waitForRelease(10s);
      std::lock_guard lock(mutex_);
      res.set_header("Connection", "close");  // no idle connection left for the server's stop to wait on
      res.status = feedStatus;
      res.set_content(feed_, "application/json");
    });
    server_.routes().Get(R"(/pic/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1];
      {
        std::lock_guard lock(mutex_);
        ++gets_[name];
      }
      res.set_header("Connection", "close");
      const auto found = pictures.find(name);
      if (found == pictures.end()) {
        res.status = 404;
        res.set_content("not here", "text/plain");
      } else {
        res.set_content(found->second, "image/png");
      }
    });
    pictures = {{"a.png", pngBytes(64, 32)},
                {"b.png", pngBytes(20, 20)},
                {"c.png", pngBytes(20, 20)},
                {"d.png", pngBytes(16, 16)},
                {"e.png", pngBytes(16, 16)}};
  }
  void start() { server_.start(); }
  /// The feed's answer; its pictures' addresses need the port, known once started.
  void setFeed(std::string feed) {
    std::lock_guard lock(mutex_);
    feed_ = std::move(feed);
  }
  std::string url(const std::string& path) const { return server_.url(path); }
  int gets(const std::string& name) {
    std::lock_guard lock(mutex_);
    return gets_[name];
  }
  int allGets() {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (const auto& [name, count] : gets_) total += count;
    return total;
  }
  std::string appId() {
    std::lock_guard lock(mutex_);
    return appId_;
  }

  std::map<std::string, std::string> pictures;  ///< set before start
  int feedStatus = 200;                         ///< set before start
  bool silentFeed = false;                      ///< the feed never answers while the test runs

 private:
  std::string feed_;
  qv::test::LoopbackServer server_;
  std::mutex mutex_;
  std::map<std::string, int> gets_;
  std::string appId_;
};

std::string item(const std::string& link, const std::string& picture) {
  return R"({"url":")" + link + R"(","image":")" + picture + R"("})";
}

// The usual feed: a big entry, small ones and three more-apps entries, pictures on `server`.
std::string fullFeed(const std::string& base, int smallCount = 2, const std::string& bigPicture = "a.png") {
  std::string small;
  const char* names[] = {"b.png", "c.png", "x1.png", "x2.png", "x3.png"};
  for (int i = 0; i < smallCount; ++i) {
    small += (i ? "," : "") + item("https://example.com/small" + std::to_string(i), base + "/pic/" + names[i]);
  }
  return R"({"smart_more_app":{"big_ad":)" + item("https://example.com/big", base + "/pic/" + bigPicture) +
         R"(,"small_ad":[)" + small + R"(]},"more_app":[{"appUrl":"https://example.com/more1","thumbnailUrl":")" +
         base + R"(/pic/d.png"},{"appUrl":"https://example.com/more2","thumbnailUrl":")" + base +
         R"(/pic/e.png"},{"appUrl":"https://example.com/more3"}]})";
}

// A run started from the boot scene, as the application starts, with the promotion server set. Most tests
// need only the promotion panel, so the boot scene loads an empty scene instead of the game, and the panel
// opens as soon as it can; `withGame` plays the game scene and its first-start opening.
class MoreAppTest : public testing::Test {
 protected:
  void boot(const std::string& serverUrl, bool withGame = false) {
    withGame_ = withGame;
    h.setSettings(R"({"promotionServerUrl":")" + serverUrl + R"(","appId":"test.app"})");
    h.restart();
    installGame(h.engine(), GameLaunch{});
    if (!withGame) h.engine().registerScene(1, [](qv::Engine&) {});
    Analytics::use(events);
    h.engine().loadScene(0);
    h.step(2);
    ASSERT_NE(MoreAppController::instance, nullptr);
    if (withGame) {
      ASSERT_TRUE(h.stepUntil([] { return GameControll::instane != nullptr; }, 60));
    }
  }
  qv::HttpClient& http() { return *h.engine().system<qv::HttpClient>(); }
  MoreAppController& controller() { return *MoreAppController::instance; }
  AdsItem& tile(int index) { return h.component<AdsItem>("AdsItem" + std::to_string(index)); }
  // Runs frames, letting the network answer, until the panel is up (tiles fill while it is) and nothing is
  // in flight, or `frames` have passed. The game opens the panel at 2 s; without it the panel opens when it can.
  void settle(int frames = 400) {
    const int opening = withGame_ ? 150 : 40;
    int loadedAt = -1;  // the pictures are asked for half a second after the feed
    const auto busy = [&](int i) {
      if (loadedAt < 0 && controller().isLoaded) loadedAt = i;
      return i < opening || http().transfersInFlight() > 0 || (loadedAt >= 0 && i - loadedAt < kPicturesAsked);
    };
    for (int i = 0; i < frames && busy(i); ++i) {
      if (!withGame_) MoreAppController::ShowSmartMoreApp();
      http().waitForActivity(2);
      step();
    }
    for (int i = 0; i < kLastFrames; ++i) step();
  }
  // A frame that starts once the pictures handed to the decoder are decoded, as if the worker were instant.
  void step() {
    ASSERT_TRUE(controller().pictureDecoder().waitUntilDecoded(10s));
    h.step();
  }
  static constexpr int kPicturesAsked = 35;
  // The last pictures are taken in one a frame and their tiles fill a frame later.
  static constexpr int kLastFrames = 8;
  qv::DownloadCache cache() const { return qv::DownloadCache({h.dataDir().path() / "moreapp-pictures"}); }
  bool panelShown() { return h.object("SmartMoreApp").activeInHierarchy(); }

  qv::test::GameHarness h;
  qv::RecordingAnalyticsLog events;

 private:
  bool withGame_ = false;
};

TEST_F(MoreAppTest, FourTilesFillFromTheFeedOneDecodeAFrameAndOnlyTheirPicturesAreFetched) {
  PromoServer server;
  server.start();
  server.setFeed(fullFeed(server.url(""), 5));  // five small entries: only two have tiles
  boot(server.url(""));
  const auto decoded = [this] {
    int count = 0;
    for (int i = 0; i < 4; ++i) count += controller().entryFor(i) && controller().entryFor(i)->sprite.has_value();
    return count;
  };
  for (int frame = 0, before = 0; frame < 400 && (frame < 120 || http().transfersInFlight() > 0); ++frame) {
    MoreAppController::ShowSmartMoreApp();
    http().waitForActivity(2);
    step();
    EXPECT_LE(decoded() - before, 1) << "more than one upload in frame " << frame;
    before = decoded();
  }
  for (int frame = 0, before = decoded(); frame < kLastFrames; ++frame) {
    step();
    EXPECT_LE(decoded() - before, 1) << "more than one upload in a last frame";
    before = decoded();
  }

  EXPECT_EQ(server.appId(), "test.app");
  ASSERT_TRUE(controller().isLoaded);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(tile(i).isLoaded) << i;
    EXPECT_FALSE(h.object("AdsItem" + std::to_string(i)).findChild("Loading")->activeSelf()) << i;
  }
  EXPECT_EQ(tile(0).AppStoreUrl, "https://example.com/big");
  EXPECT_EQ(tile(2).AppStoreUrl, "https://example.com/small1");
  EXPECT_EQ(tile(3).AppStoreUrl, "https://example.com/more1");  // the first more_app entry only
  EXPECT_EQ(server.allGets(), 4);
  EXPECT_EQ(server.gets("e.png") + server.gets("x1.png"), 0);
}

// Two runs of the same feed, one with a worker slowed down as on a loaded machine: every frame after the feed
// shows the same tiles filled.
TEST_F(MoreAppTest, ASlowPictureWorkerFillsTheTilesAtTheSameFramesAsAFastOne) {
  PromoServer server;
  server.start();
  server.setFeed(fullFeed(server.url("")));
  const auto filledByFrame = [&](std::chrono::milliseconds decodeDelay) {
    std::filesystem::remove_all(h.dataDir().path() / "moreapp-pictures");
    boot(server.url(""));
    controller().pictureDecoder().setDecodeDelay(decodeDelay);
    std::vector<int> filled;  // from the frame the feed arrived in on
    for (int frame = 0; frame < 200 && filled.size() < 60; ++frame) {
      if (!controller().isLoaded || !filled.empty()) {
        MoreAppController::ShowSmartMoreApp();
        http().settle(10s);
        h.step();
      }
      int count = 0;
      for (int i = 0; i < 4; ++i) count += tile(i).isLoaded;
      if (controller().isLoaded) filled.push_back(count);
    }
    return filled;
  };
  const std::vector<int> fast = filledByFrame(0ms);
  ASSERT_FALSE(fast.empty());
  EXPECT_EQ(fast.back(), 4);
  EXPECT_EQ(filledByFrame(60ms), fast);
}

TEST_F(MoreAppTest, ASingleSmallEntryLeavesTheSecondSmallTileLoading) {
  PromoServer server;
  server.start();
  server.setFeed(fullFeed(server.url(""), 1));
  boot(server.url(""));
  settle();
  EXPECT_TRUE(tile(1).isLoaded);
  EXPECT_FALSE(tile(2).isLoaded);
  EXPECT_TRUE(h.object("AdsItem2").findChild("Loading")->activeSelf());
}

TEST_F(MoreAppTest, TheFirstGameStartOpensThePanelAfterTwoSecondsAndBackClosesIt) {
  PromoServer server;
  server.start();
  server.setFeed(fullFeed(server.url("")));
  boot(server.url(""), true);
  settle(60);  // the feed is in well before the call at 2 s
  EXPECT_FALSE(panelShown());
  h.step(90);
  ASSERT_TRUE(panelShown());
  EXPECT_TRUE(MoreAppController::isShowing);
  EXPECT_EQ(BackDeviceGame::status, 1);
  EXPECT_EQ(events.count("show_more_app"), 1);

  h.engine().system<qv::Input>()->pushBackKey();
  h.step();
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(BackDeviceGame::status, 0);
  EXPECT_EQ(events.count("close_more_app"), 1);
}

TEST_F(MoreAppTest, TheCloseButtonClosesAndFreesTheBackKey) {
  PromoServer server;
  server.start();
  server.setFeed(fullFeed(server.url("")));
  boot(server.url(""), true);
  settle(200);
  ASSERT_TRUE(panelShown());
  ASSERT_TRUE(h.component<qv::Button>("HideSmartMoreApp").click());
  h.step();
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(BackDeviceGame::status, 0);
  EXPECT_EQ(events.count("close_more_app"), 1);
  MoreAppController::HideSmartMoreApp();  // closing again sends nothing
  EXPECT_EQ(events.count("close_more_app"), 1);
}

TEST_F(MoreAppTest, BackInTheMenuClosesThePanelBeforeAskingToQuit) {
  PromoServer server;
  server.start();
  server.setFeed(fullFeed(server.url("")));
  boot(server.url(""));
  settle(200);
  MoreAppController::HideSmartMoreApp();
  // The menu's back-key handler on its own: without the menu's panels its quit step only sets the status.
  h.loadScene(2, [](qv::Engine& e) { e.createObject("BackDeviceStart").addComponent<BackDeviceStart>(); });
  h.step();
  ASSERT_TRUE(MoreAppController::ShowSmartMoreApp());  // the panel outlives the scene change

  h.engine().system<qv::Input>()->pushBackKey();
  h.step();
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(BackDeviceStart::status, 0);  // the quit confirmation stays shut
  h.engine().system<qv::Input>()->pushBackKey();
  h.step();
  EXPECT_EQ(BackDeviceStart::status, 1);
}

// A continue offer or an end panel is never hidden under the promotion: the promotion does not open over
// one and closes as one opens, so the back key answers the panel the player sees.
struct UnderCase {
  const char* name;
  bool promotionFirst;
  bool continueOffer;
};

void PrintTo(const UnderCase& c, std::ostream* out) { *out << c.name; }

class MoreAppAndAGamePanel : public MoreAppTest, public testing::WithParamInterface<UnderCase> {};

TEST_P(MoreAppAndAGamePanel, TheGamePanelIsTheVisibleOneAndBackAnswersIt) {
  const UnderCase& c = GetParam();
  PromoServer server;
  server.start();
  server.setFeed(fullFeed(server.url("")));
  boot(server.url(""), true);
  settle(60);
  GameControll& game = *GameControll::instane;
  const auto openGamePanel = [&] {
    if (c.continueOffer) {
      game.panelContinue->setActive(true);
    } else {
      ControlEndgame::win = false;
      game.panelEndgame->setActive(true);
    }
  };
  if (c.promotionFirst) {
    h.step(90);
    ASSERT_TRUE(panelShown());
    openGamePanel();
    h.step();
  } else {
    openGamePanel();
    h.step(90);  // past the first start's call at 2 s
  }
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(MoreAppController::isShowing);
  EXPECT_EQ(BackDeviceGame::status, c.continueOffer ? 4 : 3);

  h.engine().system<qv::Input>()->pushBackKey();
  h.step(30);
  if (c.continueOffer) {
    EXPECT_FALSE(game.panelContinue->activeSelf());
    EXPECT_TRUE(game.panelEndgame->activeSelf()) << "back declined the offer";
  } else {
    EXPECT_EQ(GameControll::instane, nullptr) << "back left the end panel for the menu";
  }
}

INSTANTIATE_TEST_SUITE_P(Order, MoreAppAndAGamePanel,
                         testing::Values(UnderCase{"offerThenPromotionTime", false, true},
                                         UnderCase{"promotionThenOffer", true, true},
                                         UnderCase{"endPanelThenPromotionTime", false, false},
                                         UnderCase{"promotionThenEndPanel", true, false}),
                         [](const testing::TestParamInfo<UnderCase>& each) { return std::string(each.param.name); });

TEST_F(MoreAppTest, AFailedFeedLeavesTheFirstStartAlone) {
  PromoServer server;
  server.feedStatus = 500;
  server.start();
  server.setFeed(fullFeed(server.url("")));
  boot(server.url(""), true);
  settle(200);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(BackDeviceGame::status, 0);  // so back pauses the game, as ever
  EXPECT_EQ(events.count("show_more_app"), 0);
  EXPECT_EQ(server.allGets(), 0);
}

// Feeds that leave nothing to show: the panel stays shut.
struct FeedFailure {
  const char* name;
  int status;
  std::string feed;
  bool closedPort;
  bool loaded;
};

class MoreAppFeedFailure : public MoreAppTest, public testing::WithParamInterface<FeedFailure> {};

TEST_P(MoreAppFeedFailure, LeavesThePanelShut) {
  const FeedFailure& c = GetParam();
  const qv::test::LogCapture log;
  PromoServer server;
  server.feedStatus = c.status;
  server.start();
  server.setFeed(c.feed);
  const qv::test::ClosedPort closed;
  boot(c.closedPort ? closed.url("") : server.url(""));
  settle(200);

  EXPECT_EQ(controller().isLoaded, c.loaded);
  EXPECT_EQ(log.contains("Load moreapp failed"), !c.loaded);
  EXPECT_FALSE(MoreAppController::ShowSmartMoreApp());
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(events.count("show_more_app"), 0);
  MoreAppController::HideSmartMoreApp();
  EXPECT_EQ(events.count("close_more_app"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, MoreAppFeedFailure,
    testing::Values(
        FeedFailure{"status500", 500, R"({"smart_more_app":{"big_ad":{"image":"http://h/a.png"}}})", false, false},
        FeedFailure{"closedPort", 200, "", true, false},
        FeedFailure{"garbage", 200, "<html>It works!</html>", false, true},
        FeedFailure{"noPictureAddress", 200, R"({"smart_more_app":{"big_ad":{"url":"https://x"}}})", false, true},
        FeedFailure{"pictureNotWeb", 200, R"({"more_app":[{"thumbnailUrl":"file:///etc/passwd"}]})", false, true}),
    [](const testing::TestParamInfo<FeedFailure>& row) { return std::string(row.param.name); });

TEST_F(MoreAppTest, ASilentOrDrippingServerNeverHoldsAFrame) {
  PromoServer server;
  server.silentFeed = true;
  server.start();
  boot(server.url(""));
  h.step(150);  // two and a half seconds of frames; each returns at once while the server says nothing
  EXPECT_FALSE(controller().isLoaded);
  EXPECT_FALSE(MoreAppController::ShowSmartMoreApp());

  qv::test::LoopbackServer drip;
  drip.routes().Post(MoreAppController::kFeedPath, [&drip](const httplib::Request&, httplib::Response& res) {
    res.set_chunked_content_provider("application/json", [&drip](std::size_t, httplib::DataSink& sink) {
      sink.write("{", 1);
      if (drip.waitForRelease(1s)) sink.done();
      return true;
    });
  });
  drip.start();
  boot(drip.url(""));
  h.step(150);
  EXPECT_FALSE(controller().isLoaded);
  EXPECT_FALSE(MoreAppController::ShowSmartMoreApp());
}

// Pictures that fail: the big tile keeps loading, the others fill.
struct PictureFailure {
  const char* name;
  std::string bytes;  // empty: no such picture (404)
};

class MoreAppPictureFailure : public MoreAppTest, public testing::WithParamInterface<PictureFailure> {};

TEST_P(MoreAppPictureFailure, KeepsItsTileLoading) {
  PromoServer server;
  if (!GetParam().bytes.empty()) server.pictures["bad.png"] = GetParam().bytes;
  server.start();
  server.setFeed(fullFeed(server.url(""), 2, "bad.png"));
  boot(server.url(""));
  settle();
  EXPECT_FALSE(tile(0).isLoaded);
  EXPECT_TRUE(h.object("AdsItem0").findChild("Loading")->activeSelf());
  EXPECT_FALSE(controller().adsinfo.smart_more_app.big_ad->sprite);
  EXPECT_TRUE(tile(1).isLoaded);
  EXPECT_TRUE(tile(3).isLoaded);
  EXPECT_FALSE(std::filesystem::exists(cache().fileFor(server.url("/pic/bad.png"))));
}

INSTANTIATE_TEST_SUITE_P(Pictures, MoreAppPictureFailure,
                         testing::Values(PictureFailure{"text", "<html>no picture here</html>"},
                                         PictureFailure{"missing", ""}, PictureFailure{"header5000x5000", hugeHeader()},
                                         PictureFailure{"decodable1025x1", pngBytes(1025, 1)},
                                         PictureFailure{"body3MiB", pngBytes(4, 4) + std::string(3 << 20, 'x')}),
                         [](const testing::TestParamInfo<PictureFailure>& row) { return std::string(row.param.name); });

TEST_F(MoreAppTest, ALaterRunTakesThePicturesFromTheCacheUnlessADayOld) {
  PromoServer server;
  server.start();
  server.setFeed(fullFeed(server.url("")));
  boot(server.url(""));
  settle();
  ASSERT_EQ(server.allGets(), 4);

  boot(server.url(""));
  settle();
  EXPECT_EQ(server.allGets(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(tile(i).isLoaded) << i;

  const auto stale = cache().fileFor(server.url("/pic/a.png"));
  std::filesystem::last_write_time(stale, std::filesystem::last_write_time(stale) - 25h);
  boot(server.url(""));
  settle();
  EXPECT_EQ(server.gets("a.png"), 2);
  EXPECT_EQ(server.allGets(), 5);
  EXPECT_TRUE(tile(0).isLoaded);
}

// Taps: a filled tile opens its link and reports it twice; a link that may not open leaves the tile deaf.
struct Tap {
  const char* name;
  std::string link;
  std::string opened;  // empty: nothing opens
};

class MoreAppTap : public MoreAppTest, public testing::WithParamInterface<Tap> {};

TEST_P(MoreAppTap, OpensOnlyWebAndStoreLinks) {
  const Tap& c = GetParam();
  PromoServer server;
  server.start();
  server.setFeed(R"({"smart_more_app":{"big_ad":)" + item(c.link, server.url("/pic/a.png")) + "}}");
  boot(server.url(""));
  std::vector<std::string> opened;
  *h.engine().system<qv::UrlOpener>() =
      qv::UrlOpener("https://store.example/store/apps/details", false, [&opened](const std::string& url) {
        opened.push_back(url);
        return true;
      });
  settle(200);
  ASSERT_TRUE(tile(0).isLoaded);
  ASSERT_TRUE(h.component<qv::Button>("AdsItem0").click());

  if (c.opened.empty()) {
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(events.count("click_more_app"), 0);
    return;
  }
  EXPECT_EQ(opened, std::vector<std::string>{c.opened});
  ASSERT_EQ(events.count("click_more_app"), 2);
  const auto& last = events.events().back();
  EXPECT_EQ(last.name, "click_more_app");
  ASSERT_EQ(last.params.size(), 1u);
  EXPECT_EQ(last.params[0].first, "app_link");
  EXPECT_EQ(std::get<std::string>(last.params[0].second), c.link);
}

INSTANTIATE_TEST_SUITE_P(Links, MoreAppTap,
                         testing::Values(Tap{"https", "https://example.com/app", "https://example.com/app"},
                                         Tap{"market", "market://details?id=com.example",
                                             "https://store.example/store/apps/details?id=com.example"},
                                         Tap{"javascript", "javascript:alert(1)", ""},
                                         Tap{"file", "file:///etc/passwd", ""}, Tap{"empty", "", ""}),
                         [](const testing::TestParamInfo<Tap>& row) { return std::string(row.param.name); });

}  // namespace
