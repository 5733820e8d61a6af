#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace qv {
namespace {

class BodyTest : public ::testing::Test, protected test::PhysicsScene {};

struct ParentCase {
  const char* name;
  Vec3 position;
  float degrees;
  float scale;
};

class WriteBackTest : public BodyTest, public ::testing::WithParamInterface<ParentCase> {};

TEST_P(WriteBackTest, DynamicBodiesWriteTheirPoseBackAfterEveryStep) {
  const ParentCase& c = GetParam();
  SceneObject& holder = object("holder", {c.position.x, c.position.y});
  holder.transform().setLocalEulerAngles({0, 0, c.degrees});
  holder.transform().setLocalScale({c.scale, c.scale, 1});
  SceneObject& spinner = object("spinner", {0, 0}, 0, &holder);
  // The world position is set after parenting, so the spinner starts at (1, 1) under a shifted,
  // turned or scaled parent alike. The write-back must then convert the world pose to a different
  // local pose in each case.
  spinner.transform().setPosition({1, 1, 0});
  Rigidbody& body = spinner.addComponent<Rigidbody>();
  spinner.addComponent<CircleCollider>(0.2f);
  body.setVelocity({3, -2});
  body.setAngularVelocity(90);
  // The parent may already turn the spinner, so the rotation is measured as a change from this
  // value.
  const float startDegrees = spinner.transform().rotation();

  h.step(60);  // one second
  // One second at (3, -2) from (1, 1) ends at (4, -1). The next second adds another 3 to x, giving
  // 7.
  EXPECT_NEAR(spinner.transform().position().x, 4.0f, 1e-3f);
  EXPECT_NEAR(spinner.transform().position().y, -1.0f, 1e-3f);
  EXPECT_NEAR(spinner.transform().rotation() - startDegrees, 90.0f, 0.05f);
  EXPECT_NEAR(body.position().x, 4.0f, 1e-3f);
  // Nothing pushes the written pose back as a teleport: the motion goes on undisturbed.
  h.step(60);
  EXPECT_NEAR(spinner.transform().position().x, 7.0f, 2e-3f);
  EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Parents, WriteBackTest,
                         ::testing::Values(ParentCase{"Root", {0, 0, 0}, 0, 1}, ParentCase{"Shifted", {10, 0, 0}, 0, 1},
                                           ParentCase{"Turned", {-2, 3, 0}, 90, 1},
                                           ParentCase{"Scaled", {0, 0, 0}, 0, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodyTest, AMovedDynamicObjectTeleportsItsBody) {
  Rigidbody& ball = this->ball("ball", {0, 0}, 0.2f, {6, 0});
  h.step(10);
  ball.transform().setPosition({0, 5, 0});
  h.step(10);
  // The first 10 steps reach x = 1, the teleport puts x back to 0 and the next 10 steps reach 1
  // again. A body that ignored the move would be at 2. The velocity survives the teleport.
  EXPECT_NEAR(ball.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, 5.0f, 1e-4f);
  ball.setPosition({-3, -3});
  // The query runs without a step in between, so a position set on the body has to reach the world
  // at once.
  EXPECT_EQ(world.overlapPoint({-3, -3}), ball.object().getComponent<CircleCollider>());
}

TEST_F(BodyTest, ADeactivatedBallLeavesTheWorldAndWorksAgainWhenReactivated) {
  Rigidbody& ball = this->ball("ball", {0, 0}, 0.2f, {6, 0});
  block("wall", {3, 5}, {1, 4}, 16);
  h.step(10);
  SceneObject& o = ball.object();
  o.setActive(false);
  h.step(10);
  // The ball had reached x = 1 before it was switched off. Ten more steps would have taken it to 2
  // had it stayed in the simulation.
  EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
  EXPECT_FALSE(world.raycast({-1, 0}, {1, 0}, 5));

  // The move happens while the object is inactive, so reactivation has to place the body by the
  // current transform and not by where it was last simulated.
  o.transform().setPosition({0, 5, 0});
  o.setActive(true);
  EXPECT_NEAR(ball.velocity().x, 6.0f, 1e-5f);  // its motion was kept
  h.step(10);
  EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, 5.0f, 1e-4f);
  EXPECT_TRUE(world.raycast({-1, 5}, {1, 0}, 5));
  // The wall's near face is at x = 2.5 and the ball touches it with its centre at 2.3, about 13
  // steps on from x = 1. The limit of 60 leaves ample room.
  ASSERT_TRUE(h.stepUntil([&] { return !recorder("ball").contacts.empty(); }, 60));
  EXPECT_EQ(&recorder("ball").contacts[0].otherObject(), &h.object("wall"));
}

TEST_F(BodyTest, SleepStopsABodyAndAVelocityWakesIt) {
  Rigidbody& ball = this->ball("ball", {0, 0}, 0.2f, {6, 0});
  h.step(5);
  ball.sleep();
  EXPECT_FALSE(ball.isAwake());
  const float x = ball.transform().position().x;
  h.step(5);
  // The comparison is exact because a sleeping body is not integrated at all, so not even rounding
  // may change x.
  EXPECT_EQ(ball.transform().position().x, x);
  ball.wakeUp();
  ball.setVelocity({0, 6});
  EXPECT_TRUE(ball.isAwake());
  h.step(10);
  EXPECT_NEAR(ball.transform().position().y, 1.0f, 1e-4f);
}

enum class Build { RigidbodyFirst, ColliderFirst, ColliderOnChild, ColliderAddedInFlight, ReparentedUnderBody };

struct BuildCase {
  const char* name;
  Build build;
  float offset;  // of the collider from the body's object
};

class BuildOrderTest : public BodyTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildOrderTest, ACollidersSitsOnTheNearestBodyWhateverTheOrderItWasMadeIn) {
  SceneObject& mover = object("mover", {0, 0});
  Collider* collider = nullptr;
  Rigidbody* body = nullptr;
  switch (GetParam().build) {
    case Build::RigidbodyFirst:
      body = &mover.addComponent<Rigidbody>();
      collider = &mover.addComponent<CircleCollider>(0.2f);
      break;
    case Build::ColliderFirst:
      collider = &mover.addComponent<CircleCollider>(0.2f);
      body = &mover.addComponent<Rigidbody>();
      break;
    case Build::ColliderOnChild:
      body = &mover.addComponent<Rigidbody>();
      collider = &object("part", {0.5f, 0}, 0, &mover).addComponent<CircleCollider>(0.2f);
      break;
    case Build::ColliderAddedInFlight: body = &mover.addComponent<Rigidbody>(); break;
    case Build::ReparentedUnderBody:
      body = &mover.addComponent<Rigidbody>();
      collider = &object("part", {0.5f, 0}).addComponent<CircleCollider>(0.2f);
      break;
  }
  body->setVelocity({6, 0});
  h.step(5);
  if (GetParam().build == Build::ColliderAddedInFlight) collider = &mover.addComponent<CircleCollider>(0.2f);
  if (GetParam().build == Build::ReparentedUnderBody) {
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    collider->object().setParent(&mover);
    collider->object().transform().setLocalPosition({0.5f, 0, 0});
  }
  h.step(25);

  EXPECT_EQ(collider->attachedRigidbody(), body);
  const float expectedX = body->position().x + GetParam().offset;
  EXPECT_NEAR(body->position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(collider->bounds().center().x, expectedX, 1e-4f);
  const RaycastHit hit = world.raycast({expectedX, 5}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, collider);

  // Without its body the collider stays where it is, static.
  body->setEnabled(false);
  EXPECT_EQ(collider->attachedRigidbody(), nullptr);
  h.step(10);
  EXPECT_NEAR(collider->bounds().center().x, expectedX, 1e-4f);
  EXPECT_EQ(world.overlapPoint({expectedX, 0}), collider);
}

INSTANTIATE_TEST_SUITE_P(Orders, BuildOrderTest,
                         ::testing::Values(BuildCase{"RigidbodyFirst", Build::RigidbodyFirst, 0},
                                           BuildCase{"ColliderFirst", Build::ColliderFirst, 0},
                                           BuildCase{"ColliderOnChild", Build::ColliderOnChild, 0.5f},
                                           BuildCase{"ColliderAddedInFlight", Build::ColliderAddedInFlight, 0},
                                           BuildCase{"ReparentedUnderBody", Build::ReparentedUnderBody, 0.5f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodyTest, ABallBouncingInsideEdgeWallsKeepsItsSpeedOverAThousandSteps) {
  auto bouncy = std::make_shared<PhysicsMaterial>(1.0f, 0.0f);
  // The fifth point repeats the first, which closes the outline. The walls have no thickness, so a
  // ball that gets past one is outside for good.
  object("walls", {0, 0}, 16)
      .addComponent<EdgeCollider>(std::vector<Vec2>{{-2, -3}, {2, -3}, {2, 3}, {-2, 3}, {-2, -3}})
      .setMaterial(bouncy);
  // At 14 units per second the ball moves about 0.23 per step, more than its radius of 0.13, so
  // its centre could cross a wall within one step if the motion were not swept.
  const float speed = 14;
  const float angle = 37 * kDegToRad;
  Rigidbody& ball = this->ball("ball", {0.3f, -1}, 0.13f, {speed * std::cos(angle), speed * std::sin(angle)});
  ball.object().getComponent<CircleCollider>()->setMaterial(bouncy);

  float slowest = speed, fastest = speed;
  for (int i = 0; i < 1000; ++i) {
    h.step();
    const Vec2 v = ball.velocity();
    slowest = std::min(slowest, v.length());
    fastest = std::max(fastest, v.length());
    const Vec3 p = ball.transform().position();
    // Asserting inside the loop stops at the first escape and names its step.
    ASSERT_TRUE(std::abs(p.x) < 2 && std::abs(p.y) < 3) << "escaped at step " << i;
  }
  EXPECT_GT(slowest, speed * 0.99f);
  EXPECT_LT(fastest, speed * 1.01f);
  // In 16.7 seconds the ball covers about 186 units in x and 140 in y. Its centre has 3.74 by 5.74
  // units of room, which gives about 50 + 24 hits.
  EXPECT_GT(recorder("ball").contacts.size(), 60u);  // about 74 wall hits in 1000 steps
}

}  // namespace
}  // namespace qv
