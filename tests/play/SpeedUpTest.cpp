#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "play/BallControll.h"
#include "play/PlayFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qv::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class SpeedUpTest : public PlayFixture {
 protected:
  // The balls bounce on and on: the bottom is a plain wall until `letBallsHome`.
  void keepBallsInPlay() { h.object("Bottom").setTag("Untagged"); }
  // Gives the bottom its own tag back, so that balls landing there count as home again.
  void letBallsHome() { h.object("Bottom").setTag("bottom"); }

  // Game time from the release at which `BallControll::duplicate` took each new value, up to `until`.
  std::vector<std::pair<int, double>> doublings(double until, const std::function<void(double)>& meanwhile = {}) {
    std::vector<std::pair<int, double>> changes;
    // Starts from the present value, so a factor already in force is not recorded as a change.
    int last = BallControll::duplicate;
    while (h.engine().time().time() - released_ < until) {
      h.step();
      const double since = h.engine().time().time() - released_;
      if (meanwhile) meanwhile(since);
      // The assignment inside the call stores the new value as the one to compare with next, so
      // each change is recorded once.
      if (BallControll::duplicate != last) changes.emplace_back(last = BallControll::duplicate, since);
    }
    return changes;
  }
  void release() {
    // Aimed off centre, so the balls travel sideways too. No frame is stepped before the time is
    // read, so it is the release's own time.
    shoot({1, 0});
    released_ = h.engine().time().time();
  }
  float meanSpeed() {
    float sum = 0;
    const auto inPlay = balls();
    for (SceneObject* ball : inPlay) sum += ball->getComponent<Rigidbody>()->velocity().length();
    // With no ball in play the mean is 0 rather than a division by zero.
    return inPlay.empty() ? 0 : sum / static_cast<float>(inPlay.size());
  }

  double released_ = 0;
};

TEST_F(SpeedUpTest, FewBallsDoubleAtSixSecondsAndAgainAtElevenAndTheNextVolleyLeavesAtBaseSpeed) {
  start({{76, {1, 500}}}, 81, 3);
  keepBallsInPlay();
  release();
  float before = 0, between = 0;
  const auto changes = doublings(12, [&](double t) {
    // Half a frame either way picks the frame nearest 5.9 s, just before the first doubling; 10.9
    // s does the same for the second.
    if (std::abs(t - 5.9) < kFrame / 2) before = meanSpeed();
    if (std::abs(t - 10.9) < kFrame / 2) between = meanSpeed();
  });
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].first, 2);
  EXPECT_GE(changes[0].second, 6.0);
  EXPECT_LE(changes[0].second, 6.0 + 2 * kFrame);
  EXPECT_EQ(changes[1].first, 4);
  EXPECT_GE(changes[1].second, 11.0);
  EXPECT_LE(changes[1].second, 11.0 + 2 * kFrame);
  EXPECT_TRUE(game().x2->activeSelf());
  // The nudge of every fifth contact changes a speed by at most about one unit.
  EXPECT_NEAR(before, 14, 1.5f);
  // The base speed of 14 doubles to 28, then to 56.
  EXPECT_NEAR(between, 28, 1.5f);
  EXPECT_NEAR(meanSpeed(), 56, 1.5f);

  letBallsHome();
  ASSERT_TRUE(h.stepUntil([&] { return game().endTurn; }, 1200));
  EXPECT_EQ(BallControll::duplicate, 1);
  EXPECT_FALSE(game().x2->activeSelf());
  release();
  ASSERT_TRUE(h.stepUntil([&] { return !balls().empty(); }, 30));
  // The new balls have touched nothing yet, so the tolerance can be tight.
  EXPECT_NEAR(meanSpeed(), 14, 1e-3f);
}

TEST_F(SpeedUpTest, TenOrMoreBallsInPlayPutTheFirstDoublingOffUntilALookFindsFewer) {
  start({{76, {1, 500}}}, 81, 12);
  keepBallsInPlay();
  release();
  const auto changes = doublings(9, [&](double t) {
    // Three balls leave play between the looks at 4 s and 5 s; the look at 5 s finds nine.
    if (std::abs(t - 4.5) < kFrame / 2) {
      auto inPlay = balls();
      // `balls()` returned a list of its own, so switching balls off does not disturb the loop.
      for (int i = 0; i < 3; ++i) inPlay[static_cast<std::size_t>(i)]->setActive(false);
    }
  });
  ASSERT_EQ(changes.size(), 1u);
  // The doubling comes 3 s after the look that finds few enough balls: 5 + 3 = 8. Fewer balls from
  // the start would have given 6.
  EXPECT_GE(changes[0].second, 8.0);
  EXPECT_LE(changes[0].second, 8.0 + 2 * kFrame);
}

TEST_F(SpeedUpTest, FiveOrMoreBallsPutTheSecondDoublingOffUntilALookFindsFewer) {
  // Seven is under the first doubling's limit of ten but not under the second's of five, so only
  // the second is late.
  start({{76, {1, 500}}}, 81, 7);
  keepBallsInPlay();
  release();
  const auto changes = doublings(14, [&](double t) {
    if (std::abs(t - 12.5) < kFrame / 2) {
      auto inPlay = balls();
      for (int i = 0; i < 3; ++i) inPlay[static_cast<std::size_t>(i)]->setActive(false);
    }
  });
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_LE(changes[0].second, 6.0 + 2 * kFrame);
  // Seven balls are still out at 11 s and 12 s. Three go at 12.5 s, and the look at 13 s finds
  // four and doubles at once.
  EXPECT_GE(changes[1].second, 13.0);
  EXPECT_LE(changes[1].second, 13.0 + 2 * kFrame);
}

}  // namespace
}  // namespace qv::test
