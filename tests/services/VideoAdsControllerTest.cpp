#include "services/VideoAdsController.h"

#include "platform/core/Engine.h"
#include "platform/core/StateDump.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/RewardedAd.h"
#include "platform/services/StandInRewardedVideo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "play/GameControll.h"
#include "screens/BackDeviceGame.h"
#include "screens/CheckGameEndFail.h"
#include "screens/ControlContinue.h"
#include "services/AdManager.h"
#include "services/BootedGame.h"
#include "services/Zev_AdManager2.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace qv::test {
namespace {

// One second in frames: stepping this many takes about 1 off the offer's countdown.
constexpr int kSecond = 60;

class VideoAdsControllerTest : public ::testing::Test {
 public:
  // Public and static because NoVideoTest, which doesn't derive from this fixture, prepares a
  // harness of its own with it.
  static void prepare(GameHarness& run) {
    run.writeBallCounts("10\n12");
    // A block in row 0 reaches the danger line with the first advance; one far above keeps the level going.
    run.writeLevel(1, levelText({{4, {1, 50}}, {76, {1, 50}}}, 81));
  }

 protected:
  void SetUp() override { prepare(h); }

  GameControll& game() { return h.game(); }
  StandInRewardedVideo& video() { return *h.engine().system<StandInRewardedVideo>(); }
  ControlContinue& offer() { return *game().panelContinue->getComponent<ControlContinue>(); }
  double time() { return h.engine().time().time(); }

  // Boots and runs until the service has a video ready.
  void bootReady() {
    ASSERT_TRUE(bootGame(h, 1));
    // The service starts 2.5 seconds after boot, so the limit of 4 leaves about 1.5 seconds for
    // the video to load.
    ASSERT_TRUE(h.stepUntil([&] { return video().isReady(); }, 4 * kSecond));
  }
  // Ends the turn; the board's step brings the low block over the line.
  void lose() {
    game().EndTurn();
    // Both have to hold in the same frame: the advance is counted and the preference is back at 0.
    ASSERT_TRUE(h.stepUntil([&] { return game().slAdvance == 1 && h.engine().prefs().getInt("j") == 0; }, 2 * kSecond));
    h.step(2);
  }
  // Loses with a video ready and presses watch: the stand-in is on.
  void loseAndWatch() {
    // The video has to be ready before the loss. Without one, the loss leads to the loss panel and
    // status 3 instead of the offer and status 4.
    bootReady();
    lose();
    ASSERT_TRUE(game().panelContinue->activeSelf());
    ASSERT_EQ(BackDeviceGame::status, 4);
    offer().ButtonContinue();
    ASSERT_TRUE(video().showing());
  }
  void playToTheEnd() {
    ASSERT_TRUE(h.stepUntil([&] { return !video().showing(); }, 6 * kSecond));
    h.step();
  }

  GameHarness h;
};

TEST_F(VideoAdsControllerTest, TheServiceStartsTwoAndAHalfSecondsAfterBootOncePerRun) {
  ASSERT_TRUE(bootGame(h, 1));
  // Stops just short of 2.5 seconds. The six frames that follow add 0.1 second, so the start has
  // to fall between about 2.45 and 2.55.
  ASSERT_TRUE(h.stepUntil([&] { return time() >= 2.45; }, 3 * kSecond));
  EXPECT_FALSE(video().started());
  h.step(6);
  EXPECT_TRUE(video().started());
  EXPECT_EQ(video().gameId(), "") << "the test settings hold no game id";

  Zev_AdManager2* first = Zev_AdManager2::ads;
  h.engine().loadScene(1);
  h.step(2);
  h.engine().loadScene(0);  // a second boot scene: its ad manager removes itself
  // Longer than the 2.5-second delay, so a second manager that had stayed would have had time to
  // act.
  h.step(3 * kSecond);
  EXPECT_EQ(Zev_AdManager2::ads, first);
  int managers = 0;
  // Each comparison adds 0 or 1, which makes the sum the number of managers alive.
  for (const auto& object : h.engine().objects()) managers += object->name() == "Zev_AdManager2";
  EXPECT_EQ(managers, 1);
}

TEST_F(VideoAdsControllerTest, AFinishedVideoLiftsTheBoardAndPlayGoesOn) {
  loseAndWatch();
  EXPECT_EQ(BackDeviceGame::status, 10);
  const nlohmann::json state = h.engine().state().snapshot();
  EXPECT_EQ(state["video"]["showing"], true);
  EXPECT_EQ(state["video"]["last"], nullptr);

  // Under the video: the back key does nothing, and the level stands still.
  const double frozen = time();
  const float offerLeft = offer().timeBuyRuby;
  h.engine().system<Input>()->pushBackKey();
  // Frames go by here but game time must not, which is why time and countdown are compared for
  // exact equality below.
  h.step(kSecond);
  EXPECT_EQ(BackDeviceGame::status, 10);
  EXPECT_FALSE(game().panelPause->activeSelf());
  EXPECT_EQ(time(), frozen);
  EXPECT_EQ(offer().timeBuyRuby, offerLeft);

  LogCapture log;
  playToTheEnd();
  EXPECT_TRUE(log.contains("Ad Finished. Rewarding player..."));
  EXPECT_EQ(BackDeviceGame::status, 0);
  EXPECT_FALSE(game().panelContinue->activeSelf());
  EXPECT_TRUE(CheckGameEndFail::checkWatchedVideos);
  ASSERT_TRUE(h.stepUntil([&] { return h.engine().prefs().getInt("j") == 1; }, 2 * kSecond));
  // The loss left one advance and the reward takes four back: 1 - 4 = -3.
  EXPECT_EQ(game().slAdvance, 1 - 4);
  EXPECT_EQ(h.engine().state().snapshot()["video"]["last"], "finished");
}

class UnwatchedTest : public VideoAdsControllerTest, public ::testing::WithParamInterface<VideoResult> {};

TEST_P(UnwatchedTest, ASkippedOrFailedVideoLeavesTheOfferAndItsCountdown) {
  const VideoResult result = GetParam();
  bootReady();
  lose();
  // Set once the video is loaded and before the button is pressed, so that it is this showing that
  // fails.
  if (result == VideoResult::failed) video().setSettings({1, 5, VideoResult::failed});
  LogCapture log;
  offer().ButtonContinue();
  h.step(kSecond / 2);
  if (result == VideoResult::skipped) {
    ASSERT_TRUE(video().showing());
    ASSERT_TRUE(h.engine().find("VideoSkip")->getComponent<Button>()->click());
  }
  h.step();
  EXPECT_TRUE(log.contains(result == VideoResult::skipped ? "Ad skipped. Son, I am dissapointed in you"
                                                          : "I swear this has never happened to me before"));
  EXPECT_TRUE(game().panelContinue->activeSelf());
  // Read after the video is gone. The tolerance of 0.02 below is a little more than one frame,
  // 1/60 or about 0.017 second.
  const float left = offer().timeBuyRuby;
  h.step(kSecond);
  EXPECT_NEAR(offer().timeBuyRuby, left - 1, 0.02) << "the countdown runs on";
  // Still the single advance from the loss, so nothing was lifted.
  EXPECT_EQ(game().slAdvance, 1);
  EXPECT_FALSE(CheckGameEndFail::checkWatchedVideos);
}

INSTANTIATE_TEST_SUITE_P(Results, UnwatchedTest, ::testing::Values(VideoResult::skipped, VideoResult::failed),
                         [](const auto& test) { return std::string(videoResultName(test.param)); });

// The ways a finished video can miss the lost attempt that asked for it: the level was started
// anew, the scene changed, no attempt was lost, or the reward was already paid.
enum class Stale { afterRetry, afterSceneChange, inPlainPlay, secondTime };

class StaleTest : public VideoAdsControllerTest, public ::testing::WithParamInterface<Stale> {};

TEST_P(StaleTest, AFinishedVideoOutsideTheLostAttemptThatAskedLogsAndDoesNothing) {
  switch (GetParam()) {
    case Stale::afterRetry:
      loseAndWatch();
      game().panelContinue->setActive(false);
      game().StartPlay();
      break;
    case Stale::afterSceneChange:
      loseAndWatch();
      h.engine().loadScene(1);
      h.step(2);
      break;
    case Stale::inPlainPlay:
      bootReady();
      VideoAdsController::videoAdsController->ShowAd("");
      ASSERT_TRUE(video().showing());
      break;
    case Stale::secondTime:
      loseAndWatch();
      playToTheEnd();
      ASSERT_TRUE(h.stepUntil([&] { return h.engine().prefs().getInt("j") == 1; }, 2 * kSecond));
      break;
  }
  const bool watched = CheckGameEndFail::checkWatchedVideos;
  LogCapture log;
  if (GetParam() == Stale::secondTime) {
    VideoAdsController::videoAdsController->AdCallbackhandler(VideoResult::finished);
  } else {
    playToTheEnd();
  }
  const int advanced = game().slAdvance;
  h.step(kSecond);
  EXPECT_TRUE(log.contains("Ad Finished. Rewarding player..."));
  const auto refusals = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
    return line.find("reward refused") != std::string::npos;
  });
  EXPECT_EQ(refusals, 1) << "one line for the refusal";
  EXPECT_EQ(game().slAdvance, advanced) << "no lift";
  EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, watched);
  EXPECT_FALSE(game().panelContinue->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, StaleTest,
                         ::testing::Values(Stale::afterRetry, Stale::afterSceneChange, Stale::inPlainPlay,
                                           Stale::secondTime));

struct Flags {
  bool cando, cando2, continues;
};

class SecondProviderTest : public VideoAdsControllerTest, public ::testing::WithParamInterface<Flags> {};

TEST_P(SecondProviderTest, ARewardContinuesOnlyWhileItMayAndTheHandlerIsRegistered) {
  bootReady();
  lose();
  ASSERT_TRUE(game().panelContinue->activeSelf());
  AdManager::cando = GetParam().cando;
  AdManager::cando2 = GetParam().cando2;
  AdManager::handleRewardBasedVideoRewarded({"reward", 1});
  EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, GetParam().continues);
  EXPECT_EQ(game().panelContinue->activeSelf(), !GetParam().continues);
  EXPECT_EQ(AdManager::cando, GetParam().cando) << "free again once the reward is handled";
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondProviderTest,
                         ::testing::Values(Flags{true, false, true}, Flags{false, false, false},
                                           Flags{true, true, false}, Flags{false, true, false}));

TEST_F(VideoAdsControllerTest, TheSecondProvidersVideoPaysTheContinueThroughItsOnceRegisteredHandler) {
  h.setSettings(R"({"adManagerApplicationId": "app", "rewardedAdId": "unit"})");
  h.restart();
  bootReady();
  AdManager& ads = *AdManager::instance;
  ads.ShowRewarded();  // nothing loaded yet: asks for a video and registers the handler
  // SecondProviderTest shows that a reward is refused while this flag is true, so it has to be
  // false before the video is watched.
  EXPECT_FALSE(AdManager::cando2);
  lose();
  h.step(kSecond);
  // Only this call, made after the loss, shows a video, so its reward meets an attempt that can be
  // continued.
  ads.ShowRewarded();
  ASSERT_TRUE(video().showing());
  playToTheEnd();
  EXPECT_TRUE(CheckGameEndFail::checkWatchedVideos);
  EXPECT_TRUE(AdManager::cando);
}

struct NoVideo {
  const char* name;
  std::string settings;
  std::string cache;
};

// Builds the harness in the test body, because each case passes its own settings to the
// constructor.
class NoVideoTest : public ::testing::TestWithParam<NoVideo> {};

TEST_P(NoVideoTest, WithoutAVideoTheLossShowsTheLossPanel) {
  GameHarness run(1, GetParam().settings);
  VideoAdsControllerTest::prepare(run);
  // Has to be in place before the boot, which then finds it as if an earlier run had stored it.
  if (!GetParam().cache.empty()) run.dataDir().write("remote_config.json", GetParam().cache);
  ASSERT_TRUE(bootGame(run, 1));
  // The same 4 seconds in which bootReady() expects a video, so a loss that came too early can't
  // explain its absence.
  run.step(4 * kSecond);
  GameControll& g = run.game();
  g.EndTurn();
  ASSERT_TRUE(run.stepUntil([&] { return g.panelEndgame->activeSelf(); }, 2 * kSecond));
  EXPECT_EQ(BackDeviceGame::status, 3);
  EXPECT_FALSE(g.panelContinue->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoVideoTest,
                         ::testing::Values(NoVideo{"videoAdsOff", "", R"({"display_video_ads": false})"},
                                           NoVideo{"offline", R"({"networkReachable": false})", ""}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qv::test
