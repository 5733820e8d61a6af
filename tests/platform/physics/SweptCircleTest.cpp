// Balls that never meet each other (their layer does not meet itself) move on our swept-circle path.

#include "PhysicsScene.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/PolygonCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace qv {
namespace {

// The layer of the balls. `PhysicsScene::ball` uses the same number by default, and the pair
// switched off in `passThroughEachOther` must match it.
constexpr int kBalls = 9;
constexpr float kRadius = 0.13f;
// Balls turn this far into the skins of what they meet, where Box2D's continuous pass stops them.
constexpr float kTurnDepth = 3 * b2_linearSlop - b2_polygonRadius;
const float kRoot2 = std::sqrt(2.0f);

// Sets a scene up as the game does: balls pass through each other and bounce with restitution 1.
void passThroughEachOther(test::PhysicsScene& scene) { scene.world.setLayerCollision(kBalls, kBalls, false); }

// Builds on `PhysicsScene::ball` for the bullet flag, the fixed rotation and the velocity, then
// replaces the material set there, which has neither bounce nor friction.
Rigidbody& bouncingBall(test::PhysicsScene& scene, const std::string& name, Vec2 at, Vec2 velocity,
                        float bounciness = 1.0f, float friction = 0.0f) {
  Rigidbody& body = scene.ball(name, at, kRadius, velocity, kBalls);
  body.object().getComponent<CircleCollider>()->setMaterial(std::make_shared<PhysicsMaterial>(bounciness, friction));
  return body;
}

enum class Target { BoxFace, TriangleSlant, EdgeWall, BoxCorner };

// One shot at one piece of geometry. Starts are picked so that no step ends within Box2D's touching
// distance before the impact: Box2D's continuous pass then makes the contact, where ours makes them all.
struct Shot {
  const char* name;
  Target target;
  Vec2 start;
  Vec2 velocity;
  Vec2 after;   // velocity once bounced
  Vec2 normal;  // on the ball, from the target into it
  // Normals are compared within this and the bounced velocity within five times this.
  float tolerance;
};
// GoogleTest calls this to show a case by its name instead of dumping its bytes.
void PrintTo(const Shot& shot, std::ostream* os) { *os << shot.name; }

void buildTarget(test::PhysicsScene& scene, Target target) {
  switch (target) {
    case Target::BoxFace:
    case Target::BoxCorner: scene.block("target", {2, 0}, {1, 1}); break;
    case Target::TriangleSlant:  // its long side runs along y = x, facing up and left
      scene.object("target", {0, 0}, 10).addComponent<PolygonCollider>(std::vector<Vec2>{{1, -1}, {1, 1}, {-1, -1}});
      break;
    case Target::EdgeWall:
      scene.object("target", {0, 0}, 16).addComponent<EdgeCollider>(std::vector<Vec2>{{2, -2}, {2, 2}});
      break;
  }
}

// The first contact the ball reports, after stepping until it comes.
Contact firstContact(test::PhysicsScene& scene) {
  // A function that returns a value cannot use ASSERT_TRUE. If no contact comes within 120 steps,
  // `at(0)` below throws instead of reading an empty vector. The contact is returned as a copy, so
  // it stays valid while the recorder's vector grows.
  EXPECT_TRUE(scene.h.stepUntil([&] { return !scene.recorder("ball").contacts.empty(); }, 120));
  return scene.recorder("ball").contacts.at(0);
}

class SweptShotTest : public ::testing::TestWithParam<Shot> {};

// Traces one bounce from both sides: the ball's report, its velocity afterwards, and the target's
// report, which must mirror the first.
TEST_P(SweptShotTest, ReflectsAboutTheSurfaceKeepingItsSpeed) {
  const Shot& shot = GetParam();
  test::PhysicsScene scene;
  passThroughEachOther(scene);
  buildTarget(scene, shot.target);
  Rigidbody& ball = bouncingBall(scene, "ball", shot.start, shot.velocity);

  const Contact onBall = firstContact(scene);
  EXPECT_NEAR(onBall.normal.x, shot.normal.x, shot.tolerance);
  EXPECT_NEAR(onBall.normal.y, shot.normal.y, shot.tolerance);
  // The relative velocity is the one from before the bounce, although the report is read after it.
  EXPECT_NEAR(onBall.relativeVelocity.x, shot.velocity.x, 1e-4f);
  EXPECT_NEAR(onBall.relativeVelocity.y, shot.velocity.y, 1e-4f);
  EXPECT_NEAR(ball.velocity().x, shot.after.x, 5 * shot.tolerance);
  EXPECT_NEAR(ball.velocity().y, shot.after.y, 5 * shot.tolerance);
  EXPECT_NEAR(ball.velocity().length(), shot.velocity.length(), 1e-4f);
  // One impact gives the target one report, with the opposite normal and the same point as the
  // ball's.
  ASSERT_EQ(scene.recorder("target").contacts.size(), 1u);
  const Contact& onTarget = scene.recorder("target").contacts[0];
  EXPECT_EQ(onTarget.otherCollider, onBall.collider);
  EXPECT_NEAR(onTarget.normal.x, -onBall.normal.x, 1e-6f);
  EXPECT_NEAR(onTarget.normal.y, -onBall.normal.y, 1e-6f);
  EXPECT_FLOAT_EQ(onTarget.point.x, onBall.point.x);
}

// Runs the same shot in two separate worlds, one with swept circles and one with Box2D's solver
// alone, and compares their first contacts. The tolerances are wider than in the test above
// because two different methods are compared here.
TEST_P(SweptShotTest, MakesTheFirstContactWhereBox2dMakesIt) {
  const Shot& shot = GetParam();
  test::PhysicsScene swept;
  passThroughEachOther(swept);
  PhysicsSettings solver;
  solver.sweptCircles = false;
  test::PhysicsScene box2d(solver);
  passThroughEachOther(box2d);
  for (test::PhysicsScene* scene : {&swept, &box2d}) {
    buildTarget(*scene, shot.target);
    bouncingBall(*scene, "ball", shot.start, shot.velocity);
  }

  const Contact ours = firstContact(swept);
  const Contact theirs = firstContact(box2d);
  // Each world was stepped until its own first contact, so equal frame counts mean that both made
  // it in the same step.
  EXPECT_EQ(swept.h.engine().time().frameCount(), box2d.h.engine().time().frameCount());
  EXPECT_NEAR(ours.point.x, theirs.point.x, 1e-3f);
  EXPECT_NEAR(ours.point.y, theirs.point.y, 1e-3f);
  EXPECT_NEAR(ours.normal.x, theirs.normal.x, 1e-2f);
  EXPECT_NEAR(ours.normal.y, theirs.normal.y, 1e-2f);
  EXPECT_NEAR(ours.relativeVelocity.x, theirs.relativeVelocity.x, 1e-3f);
  EXPECT_NEAR(ours.relativeVelocity.y, theirs.relativeVelocity.y, 1e-3f);
  // A few steps on, both balls fly the same way.
  swept.h.step(3);
  box2d.h.step(3);
  const Rigidbody& a = swept.h.component<Rigidbody>("ball");
  const Rigidbody& b = box2d.h.component<Rigidbody>("ball");
  EXPECT_NEAR(a.velocity().x, b.velocity().x, 0.05f);
  EXPECT_NEAR(a.velocity().y, b.velocity().y, 0.05f);
  EXPECT_NEAR(a.position().x, b.position().x, 0.01f);
  EXPECT_NEAR(a.position().y, b.position().y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, SweptShotTest,
    ::testing::Values(
        Shot{"BoxFace", Target::BoxFace, {0, -0.3f}, {12, 4}, {-12, 4}, {-1, 0}, 1e-4f},
        Shot{"TriangleSlant", Target::TriangleSlant, {-3, 0.3f}, {12, 0}, {0, 12}, {-1 / kRoot2, 1 / kRoot2}, 1e-4f},
        Shot{"EdgeWall", Target::EdgeWall, {0, 0.2f}, {12, 2}, {-12, 2}, {-1, 0}, 1e-4f},
        // Aimed so that the centre meets the corner's rounding at 45 degrees, 0.125 from it.
        Shot{"BoxCorner",
             Target::BoxCorner,
             {0.1f, 0.5f + 0.125f / kRoot2},
             {12, 0},
             {0, 12},
             {-1 / kRoot2, 1 / kRoot2},
             1e-2f}),
    [](const auto& param) { return std::string(param.param.name); });

class SweptCircleTest : public ::testing::Test, protected test::PhysicsScene {
 protected:
  // Switches off collisions within the ball layer before a test adds its first ball, so the balls
  // of these tests are eligible for the swept path from their first step.
  SweptCircleTest() { passThroughEachOther(*this); }
};

TEST_F(SweptCircleTest, AFastBallInAClosedBoxKeepsItsSpeedAndStaysOutOfEverythingForTenThousandSteps) {
  auto bouncy = std::make_shared<PhysicsMaterial>(1.0f, 0.0f);
  object("walls", {0, 0}, 16)
      .addComponent<EdgeCollider>(std::vector<Vec2>{{-2, -3}, {2, -3}, {2, 3}, {-2, 3}, {-2, -3}})
      .setMaterial(bouncy);
  block("box", {0.7f, 1}, {0.8f, 0.5f}).setMaterial(bouncy);
  object("triangle", {-0.8f, -1.2f}, 10)
      .addComponent<PolygonCollider>(std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}})
      .setMaterial(bouncy);
  const float speed = 60;  // a unit a step
  const float angle = 37 * kDegToRad;
  Rigidbody& ball = bouncingBall(*this, "ball", {0.3f, -2}, {speed * std::cos(angle), speed * std::sin(angle)});

  float slowest = speed, fastest = speed;
  for (int i = 0; i < 10000; ++i) {
    h.step();
    slowest = std::min(slowest, ball.velocity().length());
    fastest = std::max(fastest, ball.velocity().length());
    const Vec2 p = ball.position();
    const float reach = kRadius - kTurnDepth;
    ASSERT_TRUE(std::abs(p.x) < 2 - reach && std::abs(p.y) < 3 - reach)
        << "escaped at step " << i << ": " << p.x << ", " << p.y;
    std::vector<Collider*> inside;  // overlaps count the polygons' skin
    ASSERT_EQ(world.overlapCircle(p, reach - b2_polygonRadius - b2_linearSlop, 1u << 10, inside), 0u)
        << "inside at step " << i;
  }
  EXPECT_GT(slowest, speed * (1 - 1e-4f));
  EXPECT_LT(fastest, speed * (1 + 1e-4f));
  EXPECT_GT(recorder("ball").contacts.size(), 3000u);
  EXPECT_GT(recorder("box").contacts.size(), 100u);
  EXPECT_GT(recorder("triangle").contacts.size(), 100u);
}

// The ball flies at the block's left face at x = 0.5. The callback notes where the ball stands
// when the report comes and changes the world from inside it.
TEST_F(SweptCircleTest, ContactsArriveAfterTheStepAtBothObjectsWithPosesWrittenBack) {
  Rigidbody& ball = bouncingBall(*this, "ball", {0, 0}, {6, 0});
  BoxCollider& box = block("block", {1, 0}, {1, 1});
  test::Recorder& ballLog = recorder("ball");
  float ballXSeen = 0;
  ballLog.onContact = [&](const Contact& contact) {
    ballXSeen = ball.position().x;
    contact.otherCollider->setEnabled(false);  // changing the world from a contact is allowed
  };

  ASSERT_TRUE(h.stepUntil([&] { return !ballLog.contacts.empty(); }, 60));
  // The pose seen in the callback equals the one after the step, so reports go out once the step's
  // motion is final.
  EXPECT_FLOAT_EQ(ballXSeen, ball.position().x);
  ASSERT_EQ(ballLog.contacts.size(), 1u);
  // Disabling the block's collider from the ball's callback must not cost the block its own
  // report.
  ASSERT_EQ(recorder("block").contacts.size(), 1u);
  const Contact& onBall = ballLog.contacts[0];
  const Contact& onBlock = recorder("block").contacts[0];
  EXPECT_EQ(onBall.otherCollider, &box);
  EXPECT_EQ(onBlock.otherCollider, ball.object().getComponent<CircleCollider>());
  EXPECT_NEAR(onBall.point.x, 0.5f, 0.005f);
  EXPECT_NEAR(onBall.normal.x, -1.0f, 1e-6f);
  EXPECT_NEAR(onBlock.normal.x, 1.0f, 1e-6f);
  EXPECT_NEAR(onBall.relativeVelocity.x, 6.0f, 1e-5f);
  // Each side sees the velocity relative to itself, so the block's has the opposite sign.
  EXPECT_NEAR(onBlock.relativeVelocity.x, -6.0f, 1e-5f);
  EXPECT_NEAR(ball.velocity().x, -6.0f, 1e-4f);
  // The ball has already turned back within the step: its centre is left of 0.37, where it would
  // just touch the face.
  EXPECT_LT(ball.position().x, 0.5f - kRadius);
}

struct SlideCase {
  const char* name;
  float friction;  // of both
  float slide;     // speed along the face after the impact
};
void PrintTo(const SlideCase& slide, std::ostream* os) { *os << slide.name; }

class SweptSlideTest : public ::testing::TestWithParam<SlideCase> {};

// The ball climbs 1.5 - 0.13 = 1.37 at speed 2 and meets the face after about 0.7 s, near x = 4.
// The impact takes its upward speed, and friction takes part of its speed along the face. In the
// rest of the second it slides on without passing the face's end at x = 8.
TEST_P(SweptSlideTest, ABallMeetingAnUnbouncyFaceAtAnAngleLosesItsNormalSpeedAndSlidesAlongWithOneContact) {
  const SlideCase& c = GetParam();
  test::PhysicsScene scene;
  passThroughEachOther(scene);
  Rigidbody& ball = bouncingBall(scene, "ball", {0, 0}, {6, 2}, 0.0f, c.friction);
  // Bottom face at y = 1.5, no bounce.
  scene.block("floor", {4, 2}, {8, 1}).setMaterial(std::make_shared<PhysicsMaterial>(0.0f, c.friction));
  scene.h.step(60);
  // Sliding along the face is one lasting touch, so it must not report again at each step.
  ASSERT_EQ(scene.recorder("ball").contacts.size(), 1u);
  EXPECT_NEAR(ball.velocity().x, c.slide, 1e-4f);
  EXPECT_NEAR(ball.velocity().y, 0.0f, 1e-4f);
  EXPECT_NEAR(ball.position().y, 1.5f - kRadius, 0.01f);
}

// Friction takes up to friction times the normal speed lost (2) from the slide.
INSTANTIATE_TEST_SUITE_P(Frictions, SweptSlideTest,
                         ::testing::Values(SlideCase{"None", 0.0f, 6.0f}, SlideCase{"Some", 0.5f, 5.0f},
                                           SlideCase{"Much", 2.0f, 2.0f}, SlideCase{"Sticky", 5.0f, 0.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

struct FlightCase {
  const char* name;
  Vec2 start;
  Vec2 velocity;
  bool wall;  // a wall at x = 0.5 turns the ball back within the step
  Vec2 volume;
  // Trigger reports expected at each of the two objects.
  std::size_t reports;
};
void PrintTo(const FlightCase& flight, std::ostream* os) { *os << flight.name; }

class SweptTriggerTest : public SweptCircleTest, public ::testing::WithParamInterface<FlightCase> {};

// A step is 1/60 s, so a ball at 180 covers 3 units in it and can pass the volume between two
// poses. Only a check along the path finds that.
TEST_P(SweptTriggerTest, AVolumeOnTheBallsPathWithinAStepReports) {
  const FlightCase& c = GetParam();
  if (c.wall) object("wall", {0, 0}, 16).addComponent<EdgeCollider>(std::vector<Vec2>{{0.5f, -2}, {0.5f, 2}});
  BoxCollider& laser = block("laser", c.volume, {0.2f, 0.5f}, 18);
  laser.setTrigger(true);
  bouncingBall(*this, "ball", c.start, c.velocity);
  h.step();
  EXPECT_EQ(recorder("laser").entered.size(), c.reports);
  EXPECT_EQ(recorder("ball").entered.size(), c.reports);
  // The ball has left the volume or never met it, so a second step adds nothing.
  h.step();
  EXPECT_EQ(recorder("laser").entered.size(), c.reports);
}

// In "BeforeTheBounce" the ball turns at x = 0.37 and comes back to about -0.26, crossing the
// volume twice but reporting once. In "BeyondTheWall" the straight path would reach x = 1 and
// cross the volume, but the wall stops the ball first.
INSTANTIATE_TEST_SUITE_P(Paths, SweptTriggerTest,
                         ::testing::Values(FlightCase{"Crossing", {-1.55f, 0}, {180, 0}, false, {0, 0}, 1},
                                           FlightCase{"PassingBeside", {-1.55f, 0.6f}, {180, 0}, false, {0, 0}, 0},
                                           // Back from the wall the ball ends left of where the volume stands.
                                           FlightCase{"BeforeTheBounce", {-1, 0}, {120, 0}, true, {0.15f, 0}, 1},
                                           FlightCase{"BeyondTheWall", {-1, 0}, {120, 0}, true, {0.8f, 0}, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// A resting ball has no path to sweep, so a volume created on top of it must be found from where
// the ball stands.
TEST_F(SweptCircleTest, AVolumeSwitchedOnOverARestingBallReportsIt) {
  Rigidbody& ball = bouncingBall(*this, "ball", {0, 0}, {});
  h.step();
  BoxCollider& volume = block("explosion", {0, 0}, {1, 1}, 13);
  volume.setTrigger(true);
  h.step();
  ASSERT_EQ(recorder("explosion").entered.size(), 1u);
  EXPECT_EQ(recorder("explosion").entered[0], ball.object().getComponent<CircleCollider>());
}

// Checks each kind of query against a ball that has moved, and that its starting place is empty.
TEST_F(SweptCircleTest, QueriesSeeSweptBalls) {
  Rigidbody& ball = bouncingBall(*this, "ball", {0, 0}, {6, 0});
  h.step(10);  // at x = 1
  Collider* circle = ball.object().getComponent<CircleCollider>();
  const RaycastHit hit = world.raycast({1, 3}, {0, -1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, circle);
  EXPECT_NEAR(hit.point.y, kRadius, 1e-4f);
  EXPECT_EQ(world.overlapPoint({1.05f, 0}), circle);
  std::vector<Collider*> found;
  // The probe's left side is at 1.1 and the ball's right side at 1.13, so they overlap slightly.
  EXPECT_EQ(world.overlapCircle({1.3f, 0}, 0.2f, PhysicsWorld::kAllLayers, found), 1u);
  // The box stops with its right side at 0.95, just past the ball's left side at 0.87.
  EXPECT_EQ(world.boxcast({-2, 0}, {0.1f, 0.1f}, 0, {1, 0}, 2.9f, PhysicsWorld::kAllLayers, found), 1u);
  EXPECT_FALSE(world.raycast({0, 3}, {0, -1}, 10));
}

TEST_F(SweptCircleTest, SleepStopsABallUntilWokenAndAVelocityMovesItAgain) {
  Rigidbody& ball = bouncingBall(*this, "ball", {0, 0}, {6, 0});
  h.step(5);
  ball.sleep();
  EXPECT_FALSE(ball.isAwake());
  // Sleeping clears the velocity. Waking does not bring it back, so the ball stays put until a new
  // velocity is set.
  EXPECT_EQ(ball.velocity(), Vec2{});
  const Vec2 at = ball.position();
  h.step(5);
  EXPECT_EQ(ball.position(), at);
  ball.wakeUp();
  EXPECT_TRUE(ball.isAwake());
  h.step(5);
  EXPECT_EQ(ball.position(), at);  // awake but still
  ball.setVelocity({0, 6});
  h.step(10);
  EXPECT_NEAR(ball.position().x, at.x, 1e-5f);
  EXPECT_NEAR(ball.position().y, 1.0f, 1e-4f);
}

// While its object is inactive the ball neither moves nor shows up in queries, but it keeps its
// velocity. It goes on with that velocity from wherever its transform was put in the meantime.
TEST_F(SweptCircleTest, ADeactivatedBallLeavesTheWorldAndComesBackWithItsMotion) {
  Rigidbody& ball = bouncingBall(*this, "ball", {0, 0}, {6, 0});
  // Covers y 3 to 7 with its near face at x = 2.5, so it is clear of the first flight along y = 0
  // and in the way of the second along y = 5.
  block("wall", {3, 5}, {1, 4}, 16);
  h.step(10);
  SceneObject& o = ball.object();
  o.setActive(false);
  h.step(10);
  EXPECT_NEAR(ball.position().x, 1.0f, 1e-4f);
  EXPECT_FALSE(world.raycast({-1, 0}, {1, 0}, 5));

  o.transform().setPosition({0, 5, 0});
  o.setActive(true);
  EXPECT_NEAR(ball.velocity().x, 6.0f, 1e-5f);
  h.step(10);
  EXPECT_NEAR(ball.position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(ball.position().y, 5.0f, 1e-4f);
  EXPECT_TRUE(world.raycast({-1, 5}, {1, 0}, 5));
  ASSERT_TRUE(h.stepUntil([&] { return !recorder("ball").contacts.empty(); }, 60));
  EXPECT_EQ(&recorder("ball").contacts[0].otherObject(), &h.object("wall"));
  EXPECT_LT(ball.velocity().x, 0);

  // A teleport moves it without touching what lies between.
  ball.setPosition({-3, -3});
  // The query finds the ball at its new place without a step in between.
  EXPECT_EQ(world.overlapPoint({-3, -3}), o.getComponent<CircleCollider>());
}

// A swept ball meets the crate as a moving body, so while the crate is dynamic the pair needs
// Box2D's solver to share momentum. The test checks the change in both directions.
TEST_F(SweptCircleTest, ABallGoesBackToBox2dWhileSomethingDynamicCanMeetIt) {
  Rigidbody& ball = bouncingBall(*this, "ball", {0, 0}, {6, 0});
  SceneObject& crate = object("crate", {2, 0}, 11);
  Rigidbody& crateBody = crate.addComponent<Rigidbody>();
  crate.addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
  h.step(30);
  // Box2D's solver pushed the crate: the two met as bodies of mass.
  EXPECT_GT(crateBody.velocity().x, 0.5f);
  ASSERT_FALSE(recorder("ball").contacts.empty());
  EXPECT_EQ(&recorder("ball").contacts[0].otherObject(), &crate);

  // Once the crate stops being dynamic the ball is swept again, and bounces off the still crate.
  crateBody.setType(BodyType::Static);
  ball.setVelocity({6, 0});
  // The crate was pushed, so the run-up is measured from where it stands now. The gap is 1.5 -
  // 0.25 - 0.13 = 1.12, or about 11 steps of 0.1, well within the 30 below.
  ball.setPosition({crate.transform().position().x - 1.5f, 0});
  // Drops the reports of the first meeting, so the count below covers only the new bounce.
  recorder("ball").contacts.clear();
  h.step(30);
  ASSERT_EQ(recorder("ball").contacts.size(), 1u);
  EXPECT_NEAR(ball.velocity().x, -6.0f, 1e-3f);
}

}  // namespace
}  // namespace qv
