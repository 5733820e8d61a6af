#include "platform/services/DesktopRewardedVideo.h"

#include "platform/assets/Settings.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace qv {
namespace {

class DesktopRewardedVideoTest : public ::testing::Test {
 protected:
  DesktopRewardedVideoTest() : video(h.engine().addSystem(std::make_unique<DesktopRewardedVideo>())) {}
  test::EngineHarness h;
  DesktopRewardedVideo& video;
};

TEST_F(DesktopRewardedVideoTest, AShowIsAnsweredAtTheStartOfTheNextFrameOnly) {
  h.step();
  std::vector<VideoResult> answers;
  video.show("", [&](VideoResult result) { answers.push_back(result); });
  EXPECT_TRUE(answers.empty()) << "never inside the call";
  h.step();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], VideoResult::finished);
  h.step(3);
  EXPECT_EQ(answers.size(), 1u) << "answered once";
}

TEST_F(DesktopRewardedVideoTest, AnAnswerThatAsksAgainIsAnsweredAFrameLater) {
  h.step();
  int answers = 0;
  std::int64_t firstFrame = 0, secondFrame = 0;
  // The second show() is made from inside the first answer. It has to wait for the following
  // frame, so a callback that keeps asking cannot loop within one frame. Three steps leave one
  // spare frame in which a surplus answer would be counted.
  video.show("", [&](VideoResult) {
    ++answers;
    firstFrame = h.engine().time().frameCount();
    video.show("again", [&](VideoResult) {
      ++answers;
      secondFrame = h.engine().time().frameCount();
    });
  });
  h.step(3);
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(secondFrame, firstFrame + 1);
}

// A word or type that is not understood, such as "watched" or "yes", falls back to the default and
// is logged. Known values, and an empty object, log nothing.
TEST_F(DesktopRewardedVideoTest, TheSettingsChooseReadinessAndTheResult) {
  struct Case {
    const char* json;
    bool ready;
    VideoResult result;
    bool logged;
  };
  const Case cases[] = {
      {"{}", true, VideoResult::finished, false},
      {R"({"rewardedVideoReady": false})", false, VideoResult::finished, false},
      {R"({"rewardedVideoResult": "skipped"})", true, VideoResult::skipped, false},
      {R"({"rewardedVideoResult": "failed"})", true, VideoResult::failed, false},
      {R"({"rewardedVideoResult": "watched"})", true, VideoResult::finished, true},
      {R"({"rewardedVideoReady": "yes"})", true, VideoResult::finished, true},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    const DesktopVideoSettings settings = DesktopVideoSettings::fromSettings(Settings::parse(c.json, "settings.json"));
    EXPECT_EQ(settings.ready, c.ready) << c.json;
    EXPECT_EQ(settings.result, c.result) << c.json;
    // Checked before the show below, so the count covers what reading the settings logged.
    EXPECT_EQ(!log.lines().empty(), c.logged) << c.json;

    video.setSettings(settings);
    EXPECT_EQ(video.isReady(), c.ready);
    std::optional<VideoResult> answer;
    video.show("", [&](VideoResult result) { answer = result; });
    h.step();
    // Readiness goes first: with ready false the show answers failed, although the result setting
    // still says finished.
    EXPECT_EQ(answer, c.ready ? c.result : VideoResult::failed) << c.json << ": a show with no video ready fails";
  }
}

}  // namespace
}  // namespace qv
