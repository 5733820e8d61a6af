#include "PhysicsScene.h"
#include "platform/physics/PhysicsMaterial.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

class ContactTest : public ::testing::Test, protected test::PhysicsScene {};

TEST_F(ContactTest, ArrivesAfterTheStepAtBothObjectsWithPosesWrittenBack) {
  Rigidbody& ball = this->ball("ball", {0, 0}, 0.25f, {6, 0});
  BoxCollider& box = block("block", {1, 0}, {1, 1});
  test::Recorder& ballLog = recorder("ball");
  float ballXSeen = 0;
  ballLog.onContact = [&](const Contact& contact) {
    ballXSeen = ball.transform().position().x;
    // Changing the world from inside a Box2D step would trip Box2D's lock assertion.
    contact.otherCollider->setEnabled(false);
  };

  ASSERT_TRUE(h.stepUntil([&] { return !ballLog.contacts.empty(); }, 60));
  // Had the callback run before the write-back, it would have seen the ball's position from the
  // step before.
  EXPECT_FLOAT_EQ(ballXSeen, ball.transform().position().x);  // the step's motion was written back first
  ASSERT_EQ(ballLog.contacts.size(), 1u);
  ASSERT_EQ(recorder("block").contacts.size(), 1u);

  const Contact& onBall = ballLog.contacts[0];
  const Contact& onBlock = recorder("block").contacts[0];
  EXPECT_EQ(onBall.otherCollider, &box);
  EXPECT_EQ(onBlock.otherCollider, ball.object().getComponent<CircleCollider>());
  EXPECT_EQ(&onBall.otherObject(), &box.object());
  EXPECT_NEAR(onBall.point.x, 0.5f, 0.02f);
  EXPECT_NEAR(onBall.normal.x, -1.0f, 1e-4f);  // from the block into the ball
  EXPECT_NEAR(onBlock.normal.x, 1.0f, 1e-4f);
  // The relative velocity is the receiver's own minus the other's, taken before the impact stopped
  // the ball: 6 - 0 for the ball and 0 - 6 for the block.
  EXPECT_NEAR(onBall.relativeVelocity.x, 6.0f, 1e-3f);
  EXPECT_NEAR(onBlock.relativeVelocity.x, -6.0f, 1e-3f);

  // The block's collider went out of the world: the ball, stopped by the contact, now passes where it stood.
  ball.setVelocity({6, 0});
  // Thirty steps at 0.1 units carry the ball about 3 units, well past the block's far face at 1.5.
  h.step(30);
  EXPECT_GT(ball.transform().position().x, 1.5f);
}

TEST_F(ContactTest, SkipsAReceiverDeactivatedMeanwhileButNotTheOthers) {
  ball("upper", {0, 0.3f}, 0.2f, {6, 0});
  ball("lower", {0, -0.3f}, 0.2f, {6, 0});
  block("block", {1, 0}, {1, 2});
  test::Recorder& blockLog = recorder("block");
  // The block switches itself off on its first contact while the second ball's contact is still to
  // be delivered. That ball must hear of it, but the block must not.
  blockLog.onContact = [&](const Contact&) { blockLog.object().setActive(false); };

  ASSERT_TRUE(h.stepUntil([&] { return !recorder("upper").contacts.empty(); }, 60));
  EXPECT_EQ(recorder("upper").contacts.size(), 1u);
  EXPECT_EQ(recorder("lower").contacts.size(), 1u);  // both balls touched in the same step
  EXPECT_EQ(blockLog.contacts.size(), 1u);
  // The ray runs along y = 0, between the balls, whose edges stop 0.1 short of it, so the block is
  // the one thing it could have hit.
  EXPECT_FALSE(world.raycast({0, 0}, {1, 0}, 5));
}

struct LayerCase {
  bool collide;
  int contacts;
  bool passesThrough;
};

class LayerMatrixTest : public ContactTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, DecidesWhetherBallsMeetBlocks) {
  world.setLayerCollision(9, 10, GetParam().collide);
  // Set as (9, 10) and read as (10, 9), since the matrix is symmetric. Layer 16 shows that other
  // pairs keep their setting.
  EXPECT_EQ(world.layersCollide(10, 9), GetParam().collide);
  EXPECT_TRUE(world.layersCollide(9, 16));
  Rigidbody& ball = this->ball("ball", {0, 0}, 0.2f, {6, 0});
  block("block", {1.5f, 0}, {1, 1}).setMaterial(std::make_shared<PhysicsMaterial>(1.0f));

  h.step(60);
  EXPECT_EQ(static_cast<int>(recorder("ball").contacts.size()), GetParam().contacts);
  // Unhindered, the ball reaches x = 6 in 60 steps. Otherwise it meets the block at x = 0.8 and
  // bounces back.
  EXPECT_EQ(ball.transform().position().x > 2.5f, GetParam().passesThrough);
  EXPECT_EQ(ball.velocity().x < 0, !GetParam().passesThrough);
}

INSTANTIATE_TEST_SUITE_P(Matrix, LayerMatrixTest,
                         ::testing::Values(LayerCase{true, 1, false}, LayerCase{false, 0, true}));

TEST_F(ContactTest, ASharedMaterialChangedAtRunTimeBouncesEveryColliderThatUsesIt) {
  auto walls = std::make_shared<PhysicsMaterial>(1.0f, 0.0f);
  block("left", {-2, 0}, {1, 4}, 16).setMaterial(walls);
  block("right", {2, 0}, {1, 4}, 16).setMaterial(walls);
  Rigidbody& toLeft = ball("toLeft", {0, 1}, 0.2f, {-6, 0});
  Rigidbody& toRight = ball("toRight", {0, -1}, 0.2f, {6, 0});

  // Close enough that Box2D already holds the contacts, not yet touching.
  h.step(10);
  ASSERT_TRUE(recorder("toLeft").contacts.empty());
  // Box2D stores the mixed restitution in a contact when it creates it, so the new bounciness has
  // to reach contacts that already exist. The balls then leave at 6 * 0.5 = 3.
  walls->setBounciness(0.5f);
  h.step(20);
  ASSERT_EQ(recorder("toLeft").contacts.size(), 1u);
  ASSERT_EQ(recorder("toRight").contacts.size(), 1u);
  EXPECT_NEAR(toLeft.velocity().x, 3.0f, 0.06f);
  EXPECT_NEAR(toRight.velocity().x, -3.0f, 0.06f);
}

}  // namespace
}  // namespace qv
