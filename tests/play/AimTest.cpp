#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/WorldText.h"
#include "play/BallControll.h"
#include "play/PlayFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace qv::test {
namespace {

// Height of the launch point; an aim is the vector from here to the finger.
constexpr float kLaunchY = -5.445f;
constexpr float kTopWall = 5.09f;

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct FloorCase {
  float y;
  bool aims;
};

class AimFloorTest : public PlayFixture, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(AimFloorTest, OnlyAPressAboveTheFloorAimsYetEveryPressRefreshesTheLaunchPicture) {
  start({{76, {1, 5}}});
  GameControll& g = game();
  // Values the press must overwrite: 70 has to return to 10 and the hidden picture has to come
  // back, so a press that did nothing would show.
  g.baseScore = 70;
  g.ballImageStart->setActive(false);
  press({1, GetParam().y});
  EXPECT_EQ(g.down, GetParam().aims);
  EXPECT_EQ(g.lineRenderer1->enabled(), GetParam().aims);
  EXPECT_EQ(g.baseScore, 10);
  EXPECT_TRUE(g.ballImageStart->activeSelf());
  EXPECT_FALSE(g.tutorial->activeSelf());

  release({1, GetParam().y});
  h.step(20);
  // A release without an aim leaves the turn open, while a real one closes it. Twenty frames are
  // enough for the first ball to leave.
  EXPECT_EQ(g.endTurn, !GetParam().aims);
  EXPECT_EQ(g.ballShooted > 0, GetParam().aims);
}

// The floor is at -4.8 and does not itself count as above: -4.8 gives no aim, -4.79 does.
INSTANTIATE_TEST_SUITE_P(Cases, AimFloorTest,
                         ::testing::Values(FloorCase{-4.8f, false}, FloorCase{-5.3f, false}, FloorCase{-4.79f, true}));

class AimTest : public PlayFixture {};

TEST_F(AimTest, APressWhileTheTurnIsClosedChangesNothing) {
  start({{76, {1, 5}}});
  GameControll& g = game();
  // Closes the turn by hand, as a release would.
  g.endTurn = false;
  g.baseScore = 70;
  press({0, 0});
  EXPECT_FALSE(g.down);
  EXPECT_EQ(g.baseScore, 70);
  EXPECT_TRUE(g.tutorial->activeSelf());
  EXPECT_FALSE(g.lineRenderer1->enabled());
}

TEST_F(AimTest, AnAimOntoAWallBelowTheFloorIsDrawnOnceThenFrozenUntilTheFingerPointsAboveIt) {
  start({{76, {1, 5}}});
  GameControll& g = game();
  press({0, 0});
  expectNear(g.direction, {0, 1}, "the press aims at the finger");

  // The finger is 0.445 above the launch point and 4.4 to its left, so the aim is nearly flat,
  // about (-0.995, 0.101).
  const Vec2 low = Vec2{-4.4f, -5.0f - kLaunchY}.normalized();  // meets the left wall at y ≈ -4.99
  drag({-4.4f, -5.0f});
  expectNear(g.direction, low, "the low aim is still drawn");
  EXPECT_LT(g.lineRenderer1->position(1).y, -4.8f);
  const Vec3 lowHit = g.lineRenderer1->position(1);

  // A finger above the floor does not thaw the aim at once: this drag changes neither the
  // direction nor the line, and the next one, at the same point, does.
  drag({-1, 2});
  expectNear(g.direction, low, "frozen");
  EXPECT_EQ(g.lineRenderer1->position(1), lowHit);

  drag({-1, 2});
  expectNear(g.direction, Vec2{-1, 2 - kLaunchY}.normalized(), "the probe hit above the floor: it follows again");
  EXPECT_NEAR(g.lineRenderer1->position(1).y, kTopWall, 1e-3f);
}

TEST_F(AimTest, AReleaseWhileFrozenFiresAlongTheFrozenAim) {
  start({{76, {1, 5}}});
  GameControll& g = game();
  press({0, 0});
  const Vec2 low = Vec2{-4.4f, -5.0f - kLaunchY}.normalized();
  drag({-4.4f, -5.0f});
  // One drag above the floor is not enough to thaw the aim, so the release at (2, 2) still uses
  // the low one.
  drag({2, 2});
  release({2, 2});
  ASSERT_TRUE(h.stepUntil([&] { return g.ballShooted == 1; }, 30));
  expectNear(BallControll::direction, low, "launch direction");
  // The ball has just been launched and has touched nothing, so its velocity still points along
  // the aim.
  const Vec2 v = balls().front()->getComponent<Rigidbody>()->velocity();
  expectNear(v.normalized(), low, "first ball's flight");
}

TEST_F(AimTest, LeavingTheTouchAreaCancelsTheAimAndTheLiftFiresNothing) {
  start({{76, {1, 5}}});
  GameControll& g = game();
  press({0, 0});
  drag({1, 1});
  // Without the marker showing here, its absence after the exit would prove nothing.
  ASSERT_TRUE(g.ballDim->activeSelf());
  leave();
  EXPECT_FALSE(g.down);
  EXPECT_FALSE(g.ballDim->activeSelf());
  EXPECT_FALSE(g.lineRenderer1->enabled());
  EXPECT_FALSE(g.lineRenderer2->enabled());
  // The lift comes after the exit has ended the aim, so it must not close the turn; thirty frames
  // leave time for a ball that should not come.
  release({1, 1});
  h.step(30);
  EXPECT_TRUE(g.endTurn);
  EXPECT_EQ(g.ballShooted, 0);
  EXPECT_TRUE(balls().empty());
}

TEST_F(AimTest, TheSliderTurnsItsValueIntoADirectionByTheCurve) {
  start({{76, {1, 5}}});
  GameControll& g = game();
  struct Point {
    float v;
    Vec2 direction;
  };
  const Point curve[] = {
      {0, {-1, 0.1f}}, {0.25f, {-0.5f, 0.775f}}, {0.5f, {0, 1}}, {0.75f, {0.5f, 0.775f}}, {1, {1, 0.1f}}};
  ASSERT_TRUE(slider().press(curve[0].v));
  EXPECT_TRUE(g.shootBySlider);
  expectNear(g.direction, curve[0].direction, "press");
  for (const Point& p : curve) {
    slider().setValue(p.v);
    expectNear(g.direction, p.direction, "move");
  }
}

TEST_F(AimTest, ThePreviewRunsPastBlocksToTheWallAndMirrorsTwoUnitsByDragOneBySlider) {
  start({{40, {1, 5}}, {76, {1, 5}}});  // a block straight above the launch point
  GameControll& g = game();
  press({0, 0});
  expectNear(g.lineRenderer1->position(0).xy(), {0, kLaunchY}, "from the launch point");
  expectNear(g.lineRenderer1->position(1).xy(), {0, kTopWall}, "to the top wall, not the block");
  expectNear(g.lineRenderer2->position(0).xy(), {0, kTopWall}, "mirrored from the hit");
  // The aim goes straight up, so its mirror image comes straight down: 5.09 - 2 = 3.09 here, and
  // 5.09 - 1 = 4.09 for the slider below.
  expectNear(g.lineRenderer2->position(1).xy(), {0, kTopWall - 2}, "drag: two units back down");
  expectNear(g.ballDim->transform().position().xy(), {0, kTopWall}, "marker at the hit");
  EXPECT_TRUE(g.ballDim->activeSelf());
  // Ends the finger's aim so that the slider starts a new one.
  leave();

  ASSERT_TRUE(slider().press(0.5f));
  expectNear(g.lineRenderer1->position(1).xy(), {0, kTopWall}, "slider");
  expectNear(g.lineRenderer2->position(1).xy(), {0, kTopWall - 1}, "slider: one unit");
  EXPECT_TRUE(g.lineRenderer1->enabled() && g.lineRenderer2->enabled());
}

// Aims that meet a wall close to a top corner: the mirrored leg would cross the other wall of the corner.
struct CornerCase {
  const char* name;
  Vec2 wallHit;
};

class AimCornerTest : public PlayFixture, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(AimCornerTest, TheBounceLegStopsAtTheWallsAndTheTop) {
  start({{76, {1, 5}}});
  GameControll& g = game();
  const Vec2 wallHit = GetParam().wallHit;
  press(Vec2{0, kLaunchY} + (wallHit - Vec2{0, kLaunchY}) * 0.5f);
  const Vec2 from = g.lineRenderer2->position(0).xy();
  const Vec2 to = g.lineRenderer2->position(1).xy();
  expectNear(from, wallHit, "the leg starts at the hit");
  EXPECT_LE(std::abs(to.x), 4.5f + 1e-4f) << "inside the side walls";
  EXPECT_LE(to.y, kTopWall + 1e-4f) << "under the top wall";
  const Vec2 leg = to - from;
  EXPECT_GT(leg.length(), 0.3f) << "still shows the way the ball turns";
  EXPECT_LT(leg.length(), 2.0f) << "shortened where the wall stops it";
}

INSTANTIATE_TEST_SUITE_P(Corners, AimCornerTest,
                         ::testing::Values(CornerCase{"leftWallUpIntoTheTop", {-4.5f, 4.5f}},
                                           CornerCase{"rightWallUpIntoTheTop", {4.5f, 4.5f}},
                                           CornerCase{"topDownOutOnTheLeft", {-4.2f, kTopWall}},
                                           CornerCase{"topDownOutOnTheRight", {4.2f, kTopWall}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(AimTest, TheReleaseClosesTheTurnAndSwapsTheControls) {
  start({{76, {1, 5}}});
  GameControll& g = game();
  slider().press(0.3f);
  slider().release();
  EXPECT_FALSE(g.endTurn);
  EXPECT_FALSE(g.shootBySlider);
  EXPECT_TRUE(g.shotBall);
  EXPECT_TRUE(g.groupBallComeBack->activeSelf());
  EXPECT_FALSE(g.groupShootBall->activeSelf());
  EXPECT_FALSE(g.txtSllBallStart->object().activeSelf());
  EXPECT_FALSE(g.lineRenderer1->enabled());
  // The volley's spawn point is taken from the current launch point at the release.
  EXPECT_EQ(g.posSpawnBall, g.posBallFirst);
}

TEST_F(AimTest, AReleaseWhileTheTurnIsClosedFiresNothing) {
  start({{76, {1, 5}}});
  GameControll& g = game();
  press({0, 0});
  g.endTurn = false;  // a volley or the board took the turn meanwhile
  release({0, 0});
  h.step(20);
  EXPECT_FALSE(g.down);
  EXPECT_FALSE(g.shotBall);
  EXPECT_EQ(g.ballShooted, 0);
  EXPECT_FALSE(g.lineRenderer1->enabled());
}

// Two fingers: one on the board, one on the slider, in either order; the second aims and fires nothing.
class TwoFingerTest : public PlayFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoFingerTest, OneAimAtATimeAcrossBoardAndSliderFiresOneVolley) {
  const bool boardFirst = GetParam();
  start({{76, {1, 5}}});
  GameControll& g = game();
  if (boardFirst) {
    press({0.5f, 0});
    slider().pointerDown(sliderFinger(2));
    slider().pointerUp(sliderFinger(2), true);
  } else {
    slider().pointerDown(sliderFinger(2));
    press({0.5f, 0});
    release({0.5f, 0});
  }
  EXPECT_FALSE(g.shotBall) << "the second finger fired";
  EXPECT_TRUE(g.endTurn);
  if (boardFirst) {
    release({0.5f, 0});
  } else {
    slider().pointerUp(sliderFinger(2), true);
  }
  ASSERT_TRUE(g.shotBall);
  std::size_t most = 0;
  ASSERT_TRUE(h.stepUntil(
      [&] {
        most = std::max(most, balls().size());
        return g.ballEnd;
      },
      1200));
  EXPECT_EQ(most, 3u);
  EXPECT_TRUE(balls().empty()) << "the turn ended with balls in flight";
}

TEST_F(AimTest, ASliderPressTakenAwayUnreleasedLeavesTheBoardFreeToAim) {
  start({{76, {1, 5}}});
  GameControll& g = game();
  slider().pointerDown(sliderFinger(1));
  slider().pressCancelled();  // as the UI does when a modal view opens over the slider
  EXPECT_FALSE(g.shootBySlider);
  EXPECT_FALSE(g.lineRenderer1->enabled());
  shoot({0.5f, 0});
  EXPECT_TRUE(g.shotBall);
}

INSTANTIATE_TEST_SUITE_P(Orders, TwoFingerTest, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "BoardFirst" : "SliderFirst"); });

}  // namespace
}  // namespace qv::test
