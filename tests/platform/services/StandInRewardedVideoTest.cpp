#include "platform/services/StandInRewardedVideo.h"

#include "../ui/UiFixture.h"
#include "platform/assets/Settings.h"
#include "platform/core/Component.h"
#include "platform/net/NetworkReachability.h"
#include "platform/services/StandInRewardedAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

// Frames per second of engine time: the five-second default play time is 5 * 60 = 300 steps.
constexpr int kSecond = 60;

// Counts the back-key presses that reach the game.
struct BackListener : Component {
  int presses = 0;
  void onUpdate() override { presses += engine().system<Input>()->backKeyDown(); }
};

class StandInRewardedVideoTest : public ::testing::Test {
 protected:
  // The initialisers run in the order the members are declared, so ui already holds the engine
  // when the two systems are added to it.
  StandInRewardedVideoTest()
      : network(ui.engine().addSystem(std::make_unique<NetworkReachability>(true))),
        video(ui.engine().addSystem(std::make_unique<StandInRewardedVideo>(ui.engine(), StandInVideoSettings{}))) {
    // A full-screen button under everything the stand-in draws.
    SceneObject& under = ui.element("Under", {540, 960}, {1080, 1920});
    under.addComponent<UiImage>();
    under.addComponent<Button>().onClick.subscribe([this] { ++underClicks; });
    back = &ui.engine().createObject("back").addComponent<BackListener>();
  }

  // Starts the service and runs until its first video is ready.
  void startReady() {
    // The ASSERT below leaves only this helper when it fails; the calling test carries on.
    video.initialize("1234", false);
    ui.step(kSecond);
    ASSERT_TRUE(video.isReady());
  }
  void show() {
    // Results are appended, not overwritten, so a second answer to one show would make the vector
    // too long.
    video.show("", [this](VideoResult result) { answers.push_back(result); });
  }
  bool skipShown() {
    // A control that was not found and one hidden through a parent both count as not shown.
    const SceneObject* skip = ui.engine().find("VideoSkip");
    return skip && skip->activeInHierarchy();
  }
  // Press and release go into separate frames, so one tap costs two steps. Tests that count frames
  // to the end of a video must include them.
  void tapMiddle() {
    ui.down({540, 960});
    ui.step();
    ui.up({540, 960});
    ui.step();
  }

  // Must stay the first member: the references below point at systems added to its engine.
  test::UiFixture ui;
  NetworkReachability& network;
  StandInRewardedVideo& video;
  BackListener* back = nullptr;
  int underClicks = 0;
  std::vector<VideoResult> answers;
};

struct ReadyCase {
  const char* name;
  bool start;
  int frames;  // after the start
  bool network;
  bool ready;
};

class StandInReadyTest : public StandInRewardedVideoTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(StandInReadyTest, AVideoIsReadyASecondAfterTheStartWhileTheNetworkIsReachable) {
  const ReadyCase& c = GetParam();
  // Set before the start, so the offline case has no reachable frame in which a video could become
  // ready.
  network.setForced(c.network);
  ui.step(3 * kSecond);  // time before the start does not count
  if (c.start) video.initialize("1234", false);
  ui.step(c.frames);
  EXPECT_EQ(video.started(), c.start);
  EXPECT_EQ(video.isReady(), c.ready);
}

// With 60 frames to load, 58 is still too early and 60 is enough. The notStarted and offline cases
// run for 120, so lack of time cannot be why they are not ready.
INSTANTIATE_TEST_SUITE_P(Cases, StandInReadyTest,
                         ::testing::Values(ReadyCase{"notStarted", false, 2 * kSecond, true, false},
                                           ReadyCase{"justBefore", true, kSecond - 2, true, false},
                                           ReadyCase{"aSecondOn", true, kSecond, true, true},
                                           ReadyCase{"offline", true, 2 * kSecond, false, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StandInRewardedVideoTest, AShowTakesEveryInputAndHoldsGameTimeUntilItFinishes) {
  startReady();
  show();
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  EXPECT_TRUE(video.showing());
  EXPECT_TRUE(skipShown());
  EXPECT_FALSE(video.isReady()) << "one video at a time";
  const double gameTime = ui.engine().time().time();

  // The tap and the back key use 2 + 1 = 3 frames of the video.
  tapMiddle();
  ui.input->pushBackKey();
  ui.step();
  EXPECT_EQ(underClicks, 0);
  EXPECT_EQ(back->presses, 0);
  EXPECT_FALSE(ui.ui->reachable(*ui.engine().findIncludingInactive("Under")));

  // 3 + 295 = 298 frames have now passed, two short of the 300 the video lasts, so no answer is
  // due yet. The two steps further down reach 300.
  ui.step(5 * kSecond - 5);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(ui.engine().time().time(), gameTime) << "game time stands still";
  // The hold must work without touching the time scale, which stays at 1 throughout.
  EXPECT_EQ(ui.engine().time().timeScale(), 1.0f);
  ui.step(2);
  ASSERT_EQ(answers, std::vector<VideoResult>{VideoResult::finished});
  EXPECT_EQ(video.lastResult(), VideoResult::finished);
  EXPECT_FALSE(skipShown());

  ui.step();
  EXPECT_GT(ui.engine().time().time(), gameTime);
  // Same tap and key as during the video. Both must now arrive, which shows that the zeros above
  // came from the blocked input and not from a badly placed tap.
  tapMiddle();
  ui.input->pushBackKey();
  ui.step();
  EXPECT_EQ(underClicks, 1);
  EXPECT_EQ(back->presses, 1);
  EXPECT_FALSE(video.isReady()) << "the next video loads for a second";
  ui.step(kSecond);
  EXPECT_TRUE(video.isReady());
}

TEST_F(StandInRewardedVideoTest, TheSkipControlEndsTheVideoAsSkipped) {
  startReady();
  show();
  ui.step(kSecond);
  // Clicking the button directly needs no frame, so the answer and the release of game time must
  // both happen inside the click.
  ASSERT_TRUE(ui.engine().find("VideoSkip")->getComponent<Button>()->click());
  EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::skipped});
  EXPECT_FALSE(video.showing());
  EXPECT_FALSE(ui.engine().time().gameTimeHeld());
  // Runs past the moment the video would have finished by itself, when a leftover timer would add
  // a second answer.
  ui.step(5 * kSecond);
  EXPECT_EQ(answers.size(), 1u) << "answered once";
}

TEST_F(StandInRewardedVideoTest, AForcedResultAnswersOnTheNextFrameWithoutTheScreen) {
  // One service goes through all three results, so each pass replaces the settings, initialises
  // again and empties the answers.
  for (const VideoResult forced : {VideoResult::failed, VideoResult::skipped, VideoResult::finished}) {
    SCOPED_TRACE(videoResultName(forced));
    answers.clear();
    // A ready time of zero lets the single step below stand in for the loading second.
    video.setSettings({0, 5, forced});
    video.initialize("1234", false);
    ui.step();
    show();
    EXPECT_FALSE(video.showing());
    EXPECT_FALSE(ui.engine().time().gameTimeHeld());
    ui.step();
    EXPECT_EQ(answers, std::vector<VideoResult>{forced});
    EXPECT_EQ(video.lastResult(), forced);
  }
}

TEST_F(StandInRewardedVideoTest, AShowWithNoVideoReadyFails) {
  video.initialize("1234", false);
  // No frame has run since the start, so nothing is ready. The caller still gets an answer, one
  // frame later, instead of silence.
  show();
  EXPECT_FALSE(video.showing());
  ui.step();
  EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::failed});
}

TEST(StandInVideoSettingsTest, SettingsGiveTheTimesAndTheForcedResultAndBadOnesKeepTheDefaults) {
  const auto read = [](const char* json) {
    return StandInVideoSettings::fromSettings(Settings::parse(json, "settings.json"));
  };
  const StandInVideoSettings given =
      read(R"({"videoReadySeconds": 0.5, "videoPlaySeconds": 3, "videoForcedResult": "failed"})");
  EXPECT_FLOAT_EQ(given.readySeconds, 0.5f);
  EXPECT_FLOAT_EQ(given.playSeconds, 3);
  EXPECT_EQ(given.forcedResult, VideoResult::failed);
  const StandInVideoSettings bad =
      read(R"({"videoReadySeconds": -1, "videoPlaySeconds": "x", "videoForcedResult": "won"})");
  EXPECT_FLOAT_EQ(bad.readySeconds, 1);
  EXPECT_FLOAT_EQ(bad.playSeconds, 5);
  EXPECT_FALSE(bad.forcedResult);
}

// ---- the second provider ----

class StandInRewardedAdTest : public StandInRewardedVideoTest {
 protected:
  // The base fixture is complete by now, so the ad can be given the video that the inherited
  // helpers also use.
  StandInRewardedAdTest() : ad(ui.engine().addSystem(std::make_unique<StandInRewardedAd>(ui.engine(), video))) {
    ad.addRewardHandler([this](const Reward& reward) { rewards.push_back(reward.amount); });
  }
  StandInRewardedAd& ad;
  std::vector<double> rewards;
  std::string error;
};

TEST_F(StandInRewardedAdTest, ItRefusesToLoadBeforeItsStartOrWithoutIds) {
  EXPECT_FALSE(ad.load("unit", error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(ad.initialize("", error));
  ASSERT_TRUE(ad.initialize("app", error));
  EXPECT_FALSE(ad.load("", error));
  EXPECT_FALSE(ad.show(error)) << "nothing loaded";
  EXPECT_FALSE(video.started()) << "the first provider is not started by the second";
}

TEST_F(StandInRewardedAdTest, ALoadedVideoWatchedToTheEndRaisesOneRewardASkippedOneNone) {
  ASSERT_TRUE(ad.initialize("app", error));
  ASSERT_TRUE(ad.load("unit", error));
  // A true return from load means only that the request was accepted; the video counts as loaded
  // after the second stepped below.
  EXPECT_FALSE(ad.isLoaded());
  ui.step(kSecond);
  ASSERT_TRUE(ad.isLoaded());
  ASSERT_TRUE(ad.show(error));
  EXPECT_TRUE(video.showing());
  EXPECT_FALSE(ad.isLoaded()) << "a shown video is used up";
  ui.step(5 * kSecond + 1);
  EXPECT_EQ(rewards, std::vector<double>{1});

  // The first show used up its video, so another load and another second are needed.
  ASSERT_TRUE(ad.load("unit", error));
  ui.step(kSecond);
  ASSERT_TRUE(ad.show(error));
  video.skip();
  // 360 frames outlast the 300 of a full video, so a late reward for the skipped one would show up
  // here.
  ui.step(6 * kSecond);
  EXPECT_EQ(rewards.size(), 1u);
}

}  // namespace
}  // namespace qv
