#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace qv {
namespace {

class QueryTest : public ::testing::Test, protected test::PhysicsScene {};

// `direction` need not have unit length: `length` and `distance` are world units whatever its
// size. For {4, 1} the ray reaches x = 2 at y = 0.5, so the distance is sqrt(4 + 0.25).
struct RayCase {
  const char* name;
  Vec2 origin;
  Vec2 direction;
  float length;
  std::uint32_t mask;
  const char* target;  // nullptr: no hit
  Vec2 point;
  Vec2 normal;
  float distance;
};

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FindsTheFirstColliderOfTheMask) {
  // The box spans x 2 to 4 and y -1 to 1, and the circle reaches down to y = 3. Both stand in
  // every case, so only the ray and the mask decide the target.
  block("box", {3, 0}, {2, 2}, 10);
  object("circle", {0, 4}, 11).addComponent<CircleCollider>(1.0f);
  const RayCase& c = GetParam();
  const RaycastHit hit = world.raycast(c.origin, c.direction, c.length, c.mask);
  if (!c.target) {
    EXPECT_FALSE(hit);
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->object(), &h.object(c.target));
  EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
  EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
  EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
  EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  // The fraction is the share of the ray's length used up: a hit at 2 on a ray of 10 gives 0.2.
  EXPECT_NEAR(hit.fraction, c.distance / c.length, 1e-4f);
}

constexpr std::uint32_t kAll = PhysicsWorld::kAllLayers;
const float kSlantDistance = std::sqrt(4.25f);

// A ray that starts inside a collider hits it at once, with distance 0, the point at the ray's
// origin and the normal against its direction. The mask still applies there, so starting inside
// the box with only layer 11 finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    ::testing::Values(RayCase{"BoxFace", {0, 0}, {1, 0}, 10, kAll, "box", {2, 0}, {-1, 0}, 2},
                      RayCase{"BoxAtAnAngle", {0, 0}, {4, 1}, 10, kAll, "box", {2, 0.5f}, {-1, 0}, kSlantDistance},
                      RayCase{"Circle", {0, 0}, {0, 1}, 10, kAll, "circle", {0, 3}, {0, -1}, 3},
                      RayCase{"CircleSide", {-3, 4}, {1, 0}, 10, kAll, "circle", {-1, 4}, {-1, 0}, 2},
                      RayCase{"MaskSkipsTheBox", {0, 0}, {1, 0}, 10, 1u << 11, nullptr, {}, {}, 0},
                      RayCase{"MaskPicksTheBox", {0, 0}, {1, 0}, 10, 1u << 10, "box", {2, 0}, {-1, 0}, 2},
                      RayCase{"TooShort", {0, 0}, {1, 0}, 1.5f, kAll, nullptr, {}, {}, 0},
                      RayCase{"StartsInsideTheBox", {3, 0.5f}, {1, 0}, 10, kAll, "box", {3, 0.5f}, {-1, 0}, 0},
                      RayCase{"StartsInsideTheCircle", {0, 4}, {0, -1}, 10, kAll, "circle", {0, 4}, {0, 1}, 0},
                      RayCase{"StartsInsideAMaskedOut", {3, 0}, {-1, 0}, 10, 1u << 11, nullptr, {}, {}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// With `distance` 0 the cast is a plain overlap at `centre`, and `direction` may then be zero.
// `angle` is in degrees.
struct BoxQueryCase {
  const char* name;
  Vec2 centre;
  Vec2 size;
  float angle;
  Vec2 direction;
  float distance;
  std::uint32_t mask;
  bool hitTriggers;
  std::vector<std::string> expected;
};

class BoxQueryTest : public QueryTest, public ::testing::WithParamInterface<BoxQueryCase> {};

TEST_P(BoxQueryTest, FindsExactlyTheCollidersOfTheMaskItTouches) {
  const Vec2 size{0.5f, 0.5f};
  block("in1", {0, 0}, size);
  block("in2", {1, 0}, size);
  block("straddling", {2.1f, 0}, size);
  block("outside", {3, 0}, size);
  block("wall", {0, 0.3f}, size, 16);
  block("inactive", {-0.5f, 0}, size).object().setActive(false);
  block("disabled", {0.5f, 0}, size).setEnabled(false);
  block("volume", {1.5f, 0}, size).setTrigger(true);
  const BoxQueryCase& c = GetParam();
  world.setQueriesHitTriggers(c.hitTriggers);

  std::vector<Collider*> hits;
  const std::size_t count = world.boxcast(c.centre, c.size, c.angle, c.direction, c.distance, c.mask, hits);
  std::vector<std::string> names;
  names.reserve(hits.size());
  for (Collider* hit : hits) names.push_back(hit->object().name());
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = c.expected;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  EXPECT_EQ(count, hits.size());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxQueryTest,
    ::testing::Values(
        BoxQueryCase{
            "BlocksInside", {0.5f, 0}, {3, 1.5f}, 0, {}, 0, 1u << 10, true, {"in1", "in2", "straddling", "volume"}},
        BoxQueryCase{"WithoutTriggers", {0.5f, 0}, {3, 1.5f}, 0, {}, 0, 1u << 10, false, {"in1", "in2", "straddling"}},
        BoxQueryCase{"WallsOnly", {0.5f, 0}, {3, 1.5f}, 0, {}, 0, 1u << 16, true, {"wall"}},
        BoxQueryCase{"BothLayers",
                     {0.5f, 0},
                     {3, 1.5f},
                     0,
                     {},
                     0,
                     (1u << 10) | (1u << 16),
                     true,
                     {"in1", "in2", "straddling", "volume", "wall"}},
        BoxQueryCase{"Turned", {1, 0}, {0.2f, 3}, 90, {}, 0, 1u << 10, true, {"in1", "in2", "straddling", "volume"}},
        BoxQueryCase{"Sliding", {-3, 0}, {0.4f, 0.4f}, 0, {1, 0}, 3, 1u << 10, true, {"in1"}},
        BoxQueryCase{"Empty", {0, -3}, {2, 2}, 0, {}, 0, PhysicsWorld::kAllLayers, true, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(QueryTest, CircleAndPointOverlapsSeeTheSameShapes) {
  block("box", {0, 0}, {1, 1});
  object("edge", {0, 0}, 16).addComponent<EdgeCollider>(std::vector<Vec2>{{-2, 2}, {2, 2}});
  std::vector<Collider*> hits;
  // The circle reaches from y = 0.4 to 1.6: into the box, whose top is at 0.5, but not up to the
  // edge at 2. The next one spans 0.35 to 2.05 and meets both.
  EXPECT_EQ(world.overlapCircle({0, 1}, 0.6f, PhysicsWorld::kAllLayers, hits), 1u);
  EXPECT_EQ(world.overlapCircle({0, 1.2f}, 0.85f, PhysicsWorld::kAllLayers, hits), 2u);
  EXPECT_EQ(world.overlapCircle({0, 3}, 0.6f, PhysicsWorld::kAllLayers, hits), 0u);
  EXPECT_EQ(world.overlapPoint({0.4f, 0.4f}), h.object("box").getComponent<BoxCollider>());
  EXPECT_EQ(world.overlapPoint({0, 2}), nullptr);  // an edge encloses nothing
  EXPECT_EQ(world.overlapPoint({0.4f, 0.4f}, 1u << 16), nullptr);
}

TEST_F(QueryTest, MovingAParentMovesItsStaticChildCollidersBeforeTheNextStep) {
  SceneObject& board = object("board", {0, 0});
  BoxCollider& left = block("left", {-2, 0}, {1, 1}, 10, &board);
  block("right", {2, 0}, {1, 1}, 10, &board);
  h.step();

  // No step follows the move, so the query itself has to see the children's new place. The left
  // block's near side is then at x = -2.5, and the old row at y = 0 must be empty.
  board.transform().setLocalPosition({0, -3, 0});
  const RaycastHit hit = world.raycast({-5, -3}, {1, 0}, 10, 1u << 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, &left);
  EXPECT_NEAR(hit.point.x, -2.5f, 1e-4f);
  EXPECT_FALSE(world.raycast({-5, 0}, {1, 0}, 10));

  board.transform().setLocalEulerAngles({0, 0, 90});  // turns the row upright about the board's origin
  // The quarter turn takes the left block's local (-2, 0) to (0, -2), which with the board at y =
  // -3 puts it at (0, -5).
  std::vector<Collider*> hits;
  EXPECT_EQ(world.overlapBox({0, -5}, {0.2f, 0.2f}, 0, 1u << 10, hits), 1u);
  EXPECT_EQ(hits[0], &left);
  EXPECT_NEAR(left.bounds().center().y, -5.0f, 1e-4f);
}

TEST_F(QueryTest, BadInputFindsNothingAndDoesNotCrash) {
  // The box stands where valid versions of these queries would find it, so an empty result comes
  // from the bad argument.
  block("box", {0, 0}, {1, 1});
  std::vector<Collider*> hits;
  const float nan = std::nanf("");
  EXPECT_FALSE(world.raycast({nan, 0}, {1, 0}, 10));
  EXPECT_FALSE(world.raycast({-3, 0}, {0, 0}, 10));
  EXPECT_FALSE(world.raycast({-3, 0}, {1, 0}, 0));
  // The square of this length underflows to zero in float, so it must be handled like a zero
  // length.
  EXPECT_FALSE(world.raycast({-3, 0}, {1, 0}, 1e-30f));
  EXPECT_EQ(world.overlapBox({0, 0}, {-1, 1}, 0, PhysicsWorld::kAllLayers, hits), 0u);
  EXPECT_EQ(world.overlapCircle({0, 0}, nan, PhysicsWorld::kAllLayers, hits), 0u);
  EXPECT_EQ(world.overlapPoint({nan, nan}), nullptr);
}

}  // namespace
}  // namespace qv
