#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/WorldText.h"
#include "platform/ui/Button.h"
#include "play/BallControll.h"
#include "play/PlayFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::test {
namespace {

constexpr Vec2 kStart{0, -5.445f};

class RecallTest : public PlayFixture {
 protected:
  // Subscribes once the level is running, and hides the fixture's own `start`, which is why that
  // one is called by its full name.
  void start(int balls) {
    PlayFixture::start({{76, {1, 500}}}, 81, balls);
    BallControll::eventEndTurn.subscribe([this] { ++turnEnds; });
  }
  void recall() { ASSERT_TRUE(h.component<Button>("ButtonBallComeBack").click()); }

  int turnEnds = 0;
};

TEST_F(RecallTest, OneBallRecalledInFlightIsCountedHomeAndTheWatcherEndsTheTurn) {
  start(1);
  GameControll& g = game();
  shoot({0, 0});
  ASSERT_TRUE(h.stepUntil([&] { return g.ballShooted == 1; }, 30));
  h.step(10);
  recall();
  EXPECT_FALSE(g.shotBall);
  EXPECT_EQ(BallControll::ballEnd, 1);
  EXPECT_TRUE(g.ballImageEnd->activeSelf());
  ASSERT_TRUE(h.stepUntil([&] { return g.ballEnd; }, 5));
  EXPECT_EQ(turnEnds, 1);
  EXPECT_EQ(g.posBallFirst, kStart);
  // The ball reaches home after the turn is over, and its arrival must not end the turn again.
  h.step(60);
  EXPECT_TRUE(balls().empty());
  EXPECT_EQ(turnEnds, 1);
}

TEST_F(RecallTest, FourBallsRecalledInFlightEndTheTurnOnTheThirdArrivalWhileTheFourthStillGlides) {
  start(4);
  GameControll& g = game();
  shoot({0, 0});
  ASSERT_TRUE(h.stepUntil([&] { return g.ballShooted == 4; }, 60));
  h.step(6);  // every ball well away from the launch point, none near the top yet
  recall();
  EXPECT_EQ(BallControll::ballEnd, 1) << "one counted home before any arrives";
  ASSERT_TRUE(h.stepUntil([&] { return g.ballEnd; }, 120));
  // The recall counted one, so the arrivals take the count to 2, 3 and 4. The third meets the four
  // fired while one ball is still out; the last makes it 5, past the mark.
  EXPECT_EQ(BallControll::ballEnd, 4);
  EXPECT_EQ(balls().size(), 1u);
  EXPECT_EQ(g.posBallFirst, kStart) << "no ball landed: the launch point stays";
  ASSERT_TRUE(h.stepUntil([&] { return balls().empty(); }, 120));
  EXPECT_EQ(BallControll::ballEnd, 5);
  EXPECT_EQ(turnEnds, 1);
  EXPECT_EQ(g.ballShooted, 4);
}

TEST_F(RecallTest, ARecallWhileFiringWithEveryFiredBallHomeEndsTheTurnAFrameLater) {
  start(20);
  GameControll& g = game();
  shoot({0, 0});
  ASSERT_TRUE(h.stepUntil([&] { return g.ballShooted == 3; }, 60));
  for (SceneObject* ball : balls()) ball->setActive(false);  // as if all three were home
  BallControll::ballEnd = 3;
  // Firing must still be going on, with 17 of the 20 balls unfired, or the recall would meet a
  // finished volley.
  ASSERT_TRUE(g.shotBall);
  recall();
  // The click does not end the turn itself; the next frame does.
  EXPECT_FALSE(g.ballEnd);
  h.step();
  EXPECT_TRUE(g.ballEnd);
  EXPECT_EQ(turnEnds, 1);
  h.step(30);
  EXPECT_EQ(g.ballShooted, 3) << "no ball leaves after the recall";
}

TEST_F(RecallTest, ARecallBeforeTheFirstLaunchEndsTheTurnWithNoBallFired) {
  start(5);
  GameControll& g = game();
  shoot({0, 0});
  // No frame passes between release and recall, so nothing has been launched.
  recall();
  ASSERT_TRUE(h.stepUntil([&] { return g.ballEnd; }, 3));
  h.step(30);
  EXPECT_EQ(g.ballShooted, 0);
  EXPECT_TRUE(balls().empty());
  EXPECT_EQ(turnEnds, 1);
}

TEST_F(RecallTest, BallsRecalledBeforeAnyLandsAreCountedOnceEachBesideTheGatheringPoint) {
  start(3);
  GameControll& g = game();
  shoot({0, 0});
  ASSERT_TRUE(h.stepUntil([&] { return g.ballShooted == 3; }, 60));
  h.step(6);
  recall();
  ASSERT_TRUE(h.stepUntil([&] { return balls().empty(); }, 240));
  EXPECT_EQ(g.txtSllBallEnd->text(), "x3");
}

TEST_F(RecallTest, ARecallThatEndsItsTurnAtOnceLeavesTheNextVolleyAlone) {
  start(3);
  GameControll& g = game();
  shoot({0, 0});
  ASSERT_TRUE(h.stepUntil([&] { return g.ballShooted == 3; }, 60));
  h.step(6);
  const std::vector<SceneObject*> flying = balls();
  ASSERT_EQ(flying.size(), 3u);
  ASSERT_EQ(BallControll::ballEnd, 0) << "none has landed";
  // Every ball stands on the gathering point: with the early count the next to last arrival ends the turn
  // inside the recall, and the last counts itself home after the turn has ended.
  BallControll::posEnd = flying[0]->transform().position().xy();
  for (SceneObject* ball : flying) ball->getComponent<BallControll>()->rgb->setPosition(BallControll::posEnd);
  recall();
  ASSERT_TRUE(g.ballEnd);
  ASSERT_EQ(turnEnds, 1);

  ASSERT_TRUE(h.stepUntil([&] { return g.endTurn && balls().empty(); }, 240)) << "aiming opens again";
  shoot({0, 0});
  ASSERT_TRUE(h.stepUntil([&] { return g.ballShooted >= 1; }, 60));
  h.step(10);
  EXPECT_FALSE(g.ballEnd) << "the new volley's turn goes on while its balls fly";
  EXPECT_EQ(turnEnds, 1);
}

}  // namespace
}  // namespace qv::test
