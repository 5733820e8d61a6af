#include "platform/physics/CircleSweep.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>

namespace qv {
namespace {

// Distance from `point` to the core of `shape` at `xf` by Box2D's GJK, with the nearest core point.
float gjkDistance(const b2Shape& shape, const b2Transform& xf, b2Vec2 point, b2Vec2& nearest) {
  b2DistanceInput input;
  input.proxyA.Set(&point, 1, 0.0f);
  input.proxyB.Set(&shape, 0);
  // The point is already in world coordinates, so its transform is the identity, and `pointB`
  // comes back in world coordinates too.
  input.transformA.SetIdentity();
  input.transformB = xf;
  // Ignoring radii measures to the bare core, without a polygon's skin or a circle's own radius.
  // That is why the Circle case has a reach of 0.525: its radius 0.4 plus the ball's 0.125.
  input.useRadii = false;
  b2SimplexCache cache;
  // `b2Distance` reads the cache as a starting guess, so the count must be zeroed to make it start
  // afresh.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  nearest = output.pointB;
  return output.distance;
}

struct ShapeCase {
  const char* name;
  std::unique_ptr<b2Shape> (*make)();
  b2Transform xf;
  float reach;  // from the core: a ball's radius, and a circle's own
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `ShapeCase`. Failures then show the name instead of raw bytes.
void PrintTo(const ShapeCase& shape, std::ostream* os) { *os << shape.name; }

// A little short of reach, as a swept ball's contact distance is.
float contactFor(float reach) { return reach - 0.005f; }

std::unique_ptr<b2Shape> box() {
  auto polygon = std::make_unique<b2PolygonShape>();
  polygon->SetAsBox(0.5f, 0.3f);
  return polygon;
}
std::unique_ptr<b2Shape> triangle() {
  auto polygon = std::make_unique<b2PolygonShape>();
  const b2Vec2 points[3] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}};
  polygon->Set(points, 3);
  return polygon;
}
std::unique_ptr<b2Shape> edge() {
  auto segment = std::make_unique<b2EdgeShape>();
  segment->SetTwoSided({-0.8f, 0.2f}, {0.6f, -0.4f});
  return segment;
}
std::unique_ptr<b2Shape> circle() {
  auto round = std::make_unique<b2CircleShape>();
  round->m_p.Set(0.2f, 0.1f);
  round->m_radius = 0.4f;
  return round;
}

class CircleSweepTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(CircleSweepTest, FindsTheFirstMomentTheCentreComesWithinReachAsGjkDoes) {
  const std::unique_ptr<b2Shape> shape = GetParam().make();
  const b2Transform& xf = GetParam().xf;
  const float kReach = GetParam().reach;
  // The fixed seed repeats the same shots on each run, so a reported shot number can be found
  // again.
  std::mt19937 random(11);
  std::uniform_real_distribution<float> place(-2.5f, 2.5f), turn(0, 6.2831853f), length(0.2f, 3.0f);
  int hits = 0, misses = 0;
  for (int shot = 0; shot < 1500; ++shot) {
    const b2Vec2 from(xf.p.x + place(random), xf.p.y + place(random));
    const float angle = turn(random);
    const b2Vec2 move = length(random) * b2Vec2(std::cos(angle), std::sin(angle));
    b2Vec2 nearest;
    auto distanceAt = [&](float t) { return gjkDistance(*shape, xf, from + t * move, nearest); };
    if (distanceAt(0) <= kReach + 1e-3f) continue;
    // The distance along a line is convex: find its low point, then where it first falls to reach.
    float lo = 0, hi = 1;
    // A ternary search: each round drops the third that cannot hold the minimum. After 80 rounds
    // the interval has shrunk by (2/3)^80, far below float precision.
    for (int i = 0; i < 80; ++i) {
      const float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
      if (distanceAt(a) < distanceAt(b)) {
        hi = b;
      } else {
        lo = a;
      }
    }
    const float closest = distanceAt(lo);
    if (std::abs(closest - kReach) < 1e-3f) continue;  // a graze either way
    CircleHit hit;
    // Although the contact distance is 0.005 shorter, a sweep that starts beyond `kReach` is
    // expected to hit where it crosses `kReach`.
    const bool found = sweepCircle(*shape, 0, xf, from, move, contactFor(kReach), kReach, hit);
    ASSERT_EQ(found, closest < kReach) << "shot " << shot;
    if (!found) {
      ++misses;
      continue;
    }
    ++hits;
    // Bisection needs one end on each side: `lo` is within reach because this shot hit, and 0 is
    // outside because closer starts were skipped. Up to the low point the distance just falls, so
    // there is a single crossing.
    float in = lo, out = 0;
    for (int i = 0; i < 60; ++i) {
      const float mid = 0.5f * (in + out);
      if (distanceAt(mid) <= kReach) {
        in = mid;
      } else {
        out = mid;
      }
    }
    // Scaling by the length turns the fraction into a distance, so short and long moves are held
    // to the same tolerance.
    EXPECT_NEAR(hit.fraction * move.Length(), in * move.Length(), 2e-4f) << "shot " << shot;
    // Called for its side effect: `nearest` still belongs to the last midpoint tried, and the
    // normal needs the one at `in`.
    distanceAt(in);
    b2Vec2 normal = from + in * move - nearest;
    normal.Normalize();
    EXPECT_NEAR(hit.normal.x, normal.x, 2e-3f) << "shot " << shot;
    EXPECT_NEAR(hit.normal.y, normal.y, 2e-3f) << "shot " << shot;
  }
  // Guards against a run in which skipping or one-sided results leave a branch nearly untested.
  EXPECT_GT(hits, 50);
  EXPECT_GT(misses, 50);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CircleSweepTest,
                         ::testing::Values(ShapeCase{"Box", box, b2Transform({1, -0.5f}, b2Rot(0.3f)), 0.125f},
                                           ShapeCase{"Triangle", triangle, b2Transform({-2, 1}, b2Rot(2.0f)), 0.125f},
                                           ShapeCase{"Edge", edge, b2Transform({0, 0}, b2Rot(0)), 0.125f},
                                           ShapeCase{"Circle", circle, b2Transform({3, 3}, b2Rot(1.0f)), 0.525f}),
                         [](const auto& param) { return std::string(param.param.name); });

struct BandCase {
  const char* name;
  float height;  // of the centre above the top face of a 1 x 1 box at the origin
  b2Vec2 move;
  bool hits;
  float fraction;
};
void PrintTo(const BandCase& band, std::ostream* os) { *os << band.name; }

class CircleBandTest : public ::testing::TestWithParam<BandCase> {};

constexpr float kContact = 0.12f;
constexpr float kReach = 0.125f;

TEST_P(CircleBandTest, ACentreStartingWithinReachMeetsTheShapeOnlyWhileClosingIn) {
  b2PolygonShape square;
  square.SetAsBox(0.5f, 0.5f);
  b2Transform xf;
  xf.SetIdentity();
  const BandCase& c = GetParam();
  CircleHit hit;
  // The top face is at y = 0.5, so the height is added to that to get the centre.
  ASSERT_EQ(sweepCircle(square, 0, xf, {0, 0.5f + c.height}, c.move, kContact, kReach, hit), c.hits);
  if (!c.hits) return;
  EXPECT_NEAR(hit.fraction, c.fraction, 1e-5f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Band, CircleBandTest,
                         ::testing::Values(BandCase{"SlidingAlong", 0.123f, {1, 0}, false, 0},
                                           BandCase{"Leaving", 0.123f, {0.3f, 0.1f}, false, 0},
                                           BandCase{"ClosingSlowly", 0.123f, {1, -0.001f}, false, 0},
                                           BandCase{"ClosingIn", 0.123f, {0.2f, -0.01f}, true, 0.3f},
                                           BandCase{"PushedInside", 0.05f, {0, -0.1f}, true, 0},
                                           BandCase{"InsideLeaving", 0.05f, {0, 0.1f}, false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qv
