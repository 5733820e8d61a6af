#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

class TriggerTest : public ::testing::Test, protected test::PhysicsScene {};

TEST_F(TriggerTest, AVolumeSwitchedOnOverStaticBlocksReportsEachOfThemOnce) {
  BoxCollider& a = block("a", {-1, 0}, {0.8f, 0.8f});
  BoxCollider& b = block("b", {0, 0}, {0.8f, 0.8f});
  BoxCollider& c = block("c", {1, 0}, {0.8f, 0.8f});
  block("outside", {3, 0}, {0.8f, 0.8f});
  // Neither the volume nor the blocks have a rigidbody, and Box2D by itself makes no contacts
  // between static bodies. The volume spans x -1.75 to 1.75, clear of "outside", which starts at
  // 2.6.
  BoxCollider& volume = block("explosion", {0, 0}, {3.5f, 0.5f}, 13);
  volume.setTrigger(true);
  SceneObject& explosion = volume.object();
  explosion.setActive(false);
  h.step();
  test::Recorder& reports = recorder("explosion");
  ASSERT_TRUE(reports.entered.empty());

  explosion.setActive(true);
  h.step();
  std::vector<Collider*> found = reports.entered;
  // Sorted by address, as the order of the reports is not part of the check.
  std::sort(found.begin(), found.end());
  std::vector<Collider*> expected{&a, &b, &c};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  for (const char* name : {"a", "b", "c"}) {
    ASSERT_EQ(recorder(name).entered.size(), 1u) << name;
    EXPECT_EQ(recorder(name).entered[0], &volume);
  }
  EXPECT_TRUE(recorder("outside").entered.empty());

  h.step(5);
  EXPECT_EQ(reports.entered.size(), 3u);  // still overlapping: nothing new

  explosion.setActive(false);
  // A step with the volume off ends the overlaps, so switching it on again reports all three
  // blocks anew: 3 + 3 = 6.
  h.step();
  explosion.setActive(true);
  h.step();
  EXPECT_EQ(reports.entered.size(), 6u);
  EXPECT_EQ(recorder("b").entered.size(), 2u);
}

TEST_F(TriggerTest, BlocksMovedIntoAVolumeByTheirParentReportWhenTheyArrive) {
  SceneObject& board = object("board", {0, 0});
  BoxCollider& piece = block("piece", {0, 0}, {0.9f, 0.9f}, 10, &board);
  block("dangerLine", {0, -1.5f}, {9, 0.2f}, 0).setTrigger(true);
  h.step(3);
  ASSERT_TRUE(recorder("dangerLine").entered.empty());

  // The piece's lower side comes down from -0.45 to -1.45, just into the line, whose top is at
  // -1.4.
  board.transform().setLocalPosition({0, -1, 0});
  h.step();
  ASSERT_EQ(recorder("dangerLine").entered.size(), 1u);
  EXPECT_EQ(recorder("dangerLine").entered[0], &piece);
}

TEST_F(TriggerTest, LayersSwitchedOffDoNotTrigger) {
  world.setLayerCollision(13, 10, false);
  block("a", {0, 0}, {0.8f, 0.8f});
  block("explosion", {0, 0}, {2, 2}, 13).setTrigger(true);
  h.step(2);
  EXPECT_TRUE(recorder("explosion").entered.empty());
  EXPECT_TRUE(recorder("a").entered.empty());
}

struct FlightCase {
  float y;
  std::size_t reports;
};

class FastBallTest : public TriggerTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FastBallTest, ABallCrossingAThinVolumeWithinOneStepReportsOnlyWhenItsPathMeetsIt) {
  // 3 units per step: the ball stands left of the volume before the step and right of it after.
  BoxCollider& laser = block("laser", {0, 0}, {0.5f, 0.5f}, 18);
  laser.setTrigger(true);
  Rigidbody& ball = this->ball("ball", {-1.55f, GetParam().y}, 0.1f, {180, 0});
  h.step();
  EXPECT_NEAR(ball.transform().position().x, 1.45f, 1e-3f);  // full speed, not Box2D's per-step clamp
  EXPECT_EQ(recorder("laser").entered.size(), GetParam().reports);
  EXPECT_EQ(recorder("ball").entered.size(), GetParam().reports);
  if (GetParam().reports > 0) { EXPECT_EQ(recorder("ball").entered[0], &laser); }
  h.step();
  EXPECT_EQ(recorder("laser").entered.size(), GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(Paths, FastBallTest, ::testing::Values(FlightCase{0.0f, 1}, FlightCase{0.6f, 0}));

}  // namespace
}  // namespace qv
