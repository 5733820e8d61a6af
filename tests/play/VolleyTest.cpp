#include "pieces/Item.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/WorldText.h"
#include "play/BallControll.h"
#include "play/PlayFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv::test {
namespace {

constexpr float kLaunchY = -5.445f;

class VolleyTest : public PlayFixture {
 protected:
  // A ball put in play by hand at `at`, flying along `velocity`.
  SceneObject& ballAt(Vec2 at, Vec2 velocity) {
    // The ball is placed before it is activated, so it does not appear elsewhere first. The shared
    // direction is cleared and the velocity set last, so that the ball flies by `velocity` alone.
    SceneObject& ball = *ObjectPoolerManager::Instance->ballPooler->GetPooledObject();
    ball.transform().setPosition({at.x, at.y, 0});
    BallControll::direction = {};
    ball.setActive(true);
    ball.getComponent<Rigidbody>()->setVelocity(velocity);
    return ball;
  }
  // The game as a release leaves it, with `fired` balls out and the firing over.
  void volleyOut(int fired) {
    // `ballShooted` is the number the arrivals are measured against: with 3, the third ball home
    // ends the turn. Call this before any ball lands, as it sets the arrival counts back to zero.
    GameControll& g = game();
    g.endTurn = false;
    g.ballEnd = false;
    g.shotBall = false;
    g.ballShooted = fired;
    BallControll::ballEnd = 0;
    BallControll::ballEndShow = 0;
  }
};

TEST_F(VolleyTest, BallsLeaveOnePerPhysicsStepMoreThanEightyMillisecondsApartAllFromTheSpawnPoint) {
  start({{76, {1, 50}}}, 81, 4);
  GameControll& g = game();
  const double released = h.engine().time().time();
  shoot({0, 0});
  std::vector<double> launches;
  std::vector<Vec2> origins;
  int seen = 0;
  // Gives up after a second if fewer than four balls leave; the count of launches below then
  // fails.
  for (int frame = 0; frame < 60 && seen < 4; ++frame) {
    h.step();
    if (g.ballShooted == seen) continue;
    ASSERT_EQ(g.ballShooted, seen + 1) << "one ball per step";
    ++seen;
    launches.push_back(h.engine().time().time());
    // The newest ball has flown one step from where it was put.
    for (SceneObject* ball : balls()) {
      const Vec2 v = ball->getComponent<Rigidbody>()->velocity();
      const Vec2 at = ball->transform().position().xy();
      // At 14 units per second a ball flies about 0.23 in a frame, so one launched this frame is
      // within 0.3 of the launch line and an earlier one is far beyond it. Going back one frame
      // along its velocity gives the point it left from.
      if (at.y < kLaunchY + 0.3f) origins.push_back(at - v * (1.0f / 60.0f));
    }
    // Moving the next launch point during the volley must not affect the balls still to leave: all
    // four origins stay at x 0.
    if (seen == 1) g.posBallFirst = {3, kLaunchY};  // as if the first ball had landed over there
  }
  ASSERT_EQ(launches.size(), 4u);
  EXPECT_GT(launches[0] - released, 0.08);
  // Four frames are 0.067 s, too short, and five are 0.083 s, so a ball leaves on the fifth. The
  // first ball waits just as long after the release.
  EXPECT_LT(launches[0] - released, 0.08 + 1.5 / 60);
  for (std::size_t i = 1; i < launches.size(); ++i) {
    EXPECT_GT(launches[i] - launches[i - 1], 0.08) << i;
    EXPECT_LT(launches[i] - launches[i - 1], 0.08 + 1.5 / 60) << i;
  }
  ASSERT_EQ(origins.size(), 4u);
  for (const Vec2& at : origins) {
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.y, kLaunchY, 1e-3f);
  }
  EXPECT_FALSE(g.shotBall);
  EXPECT_FALSE(g.ballImageStart->activeSelf());
}

TEST_F(VolleyTest, EveryFifthContactGivesAVelocityComponentNearZeroASizeOfOne) {
  start({{76, {1, 50}}});
  struct Case {
    int touchBefore;
    Vec2 in, out;
  };
  const Case cases[] = {
      {4, {0.3f, 12}, {1, 12}},    {4, {0, -0.2f}, {0, -1}}, {4, {0, 12}, {-1, 12}},       {4, {-0.3f, 5}, {-1, 5}},
      {4, {7, 0.2f}, {7, 1}},      {4, {7, -0.4f}, {7, -1}}, {4, {0.2f, 0.3f}, {0.2f, 1}}, {3, {0.3f, 12}, {0.3f, 12}},
      {5, {0.3f, 12}, {0.3f, 12}}, {9, {0.3f, 12}, {1, 12}}, {4, {0.6f, 12}, {0.6f, 12}},
  };
  BoxCollider& wall = h.component<BoxCollider>("WallLeft");
  for (const Case& c : cases) {
    SceneObject& ball = ballAt({0, 0}, c.in);
    auto& control = *ball.getComponent<BallControll>();
    control.touch = c.touchBefore;
    Contact contact;
    contact.collider = control.circleBox;
    contact.otherCollider = &wall;
    control.onContactBegin(contact);
    const Vec2 v = control.rgb->velocity();
    EXPECT_FLOAT_EQ(v.x, c.out.x) << "contact " << c.touchBefore + 1 << " at (" << c.in.x << ", " << c.in.y << ")";
    EXPECT_FLOAT_EQ(v.y, c.out.y) << "contact " << c.touchBefore + 1 << " at (" << c.in.x << ", " << c.in.y << ")";
    ball.setActive(false);
  }
}

TEST_F(VolleyTest, TheFirstBallHomeStaysWhereItLandsTheOthersGlideToItAndTheLastArrivalEndsTheTurn) {
  start({{76, {1, 50}}});
  GameControll& g = game();
  // Must match the three balls below, or the last arrival would not end the turn.
  volleyOut(3);
  // Falling straight down from different heights, so they land one after another at different places.
  SceneObject& first = ballAt({-2, -5.3f}, {0, -14});
  SceneObject& second = ballAt({1, -5.0f}, {0, -14});
  SceneObject& third = ballAt({3, -4.6f}, {0, -14});
  int turnEnds = 0;
  BallControll::eventEndTurn.subscribe([&] { ++turnEnds; });

  ASSERT_TRUE(h.stepUntil([&] { return !first.activeSelf(); }, 30));
  EXPECT_NEAR(BallControll::posEnd.x, -2, 1e-3f);
  // The landing keeps the ball's x but is put on the launch line, whatever height the contact
  // happened at.
  EXPECT_FLOAT_EQ(BallControll::posEnd.y, kLaunchY);
  EXPECT_EQ(g.posBallFirst, BallControll::posEnd);
  EXPECT_TRUE(g.ballImageEnd->activeSelf());
  EXPECT_EQ(g.ballImageEnd->transform().position().xy(), BallControll::posEnd);
  EXPECT_EQ(g.txtSllBallEnd->text(), "x1");

  auto& gliding = *second.getComponent<BallControll>();
  // `end` tells that the ball has landed and is gliding; measuring before that would catch its
  // fall.
  ASSERT_TRUE(h.stepUntil([&] { return gliding.end; }, 30));
  const float startX = second.transform().position().x;
  h.step();
  // The ball glides left from 1 towards -2, so the start minus the new position is positive: 20 /
  // 60 ≈ 0.333 in a frame.
  EXPECT_NEAR(startX - second.transform().position().x, 20.0f / 60.0f, 1e-3f) << "20 units per second";
  ASSERT_TRUE(h.stepUntil([&] { return !second.activeSelf(); }, 30));
  EXPECT_EQ(g.txtSllBallEnd->text(), "x2");
  // Two of three are home, and the turn must stay open.
  EXPECT_FALSE(g.ballEnd);

  ASSERT_TRUE(h.stepUntil([&] { return !third.activeSelf(); }, 60));
  EXPECT_EQ(g.txtSllBallEnd->text(), "x3");
  EXPECT_TRUE(g.ballEnd);
  EXPECT_EQ(turnEnds, 1);
  EXPECT_EQ(BallControll::ballEnd, 3);
}

TEST_F(VolleyTest, AVolleyOfOneBallEndsTheTurnByItself) {
  start({{76, {1, 50}}}, 81, 1);
  GameControll& g = game();
  // The slanted shot makes the ball land away from x 0, so the last check can tell a new launch
  // point from the old one.
  shoot({1, 0});
  // The only ball is both the first home and the last, so its landing sets the launch point and
  // ends the turn without any glide to wait for.
  ASSERT_TRUE(h.stepUntil([&] { return g.ballEnd; }, 600));
  EXPECT_TRUE(balls().empty());
  EXPECT_EQ(g.posBallFirst, BallControll::posEnd);
  EXPECT_NE(g.posBallFirst.x, 0);
}

// A level's pools hold up front all that its volleys can take out at once: a full board of squares and
// triangles all flashing at once, and every ball of the level in flight, grow none of them.
TEST_F(VolleyTest, NoPoolGrowsDuringAVolley) {
  Cells cells;
  for (int i = 0; i < 81; ++i) cells[i] = {1 + i % 6, 900};
  start(cells, 81, 40);
  const auto sizes = [] {
    std::vector<std::size_t> out;
    for (SceneObject* pool : ObjectPoolerManager::Instance->object().children()) out.push_back(pool->children().size());
    return out;
  };
  const std::vector<std::size_t> before = sizes();
  GameControll& g = game();
  shoot({0.7f, 0});
  ASSERT_TRUE(h.stepUntil([&] { return !g.shotBall; }, 60 * 10));
  EXPECT_EQ(g.ballShooted, 40);
  for (SceneObject* pool : ObjectPoolerManager::Instance->object().children()) {
    for (SceneObject* piece : pool->children()) {
      if (Item* block = piece->getComponent<Item>(); block && piece->activeInHierarchy()) block->TakeDamage();
    }
  }
  EXPECT_EQ(sizes(), before);
}

}  // namespace
}  // namespace qv::test
