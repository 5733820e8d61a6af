#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

float cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Box2D asserts on polygons it cannot hull: it welds points closer than half a linear slop and needs
// at least three corners that enclose an area.
bool hullable(const b2Vec2* points, int count) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  std::array<b2Vec2, b2_maxPolygonVertices> unique{};
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (!points[i].IsValid()) return false;
    const bool welded = std::any_of(unique.begin(), unique.begin() + n, [&](b2Vec2 u) {
      return b2DistanceSquared(u, points[i]) < 0.25f * b2_linearSlop * b2_linearSlop;
    });
    if (!welded) unique[n++] = points[i];
  }
  if (n < 3) return false;
  // Monotone chain: twice the hull's area.
  for (int i = 1; i < n; ++i) {  // insertion sort by x, then y: at most eight points
    for (int j = i;
         j > 0 && (unique[j].x < unique[j - 1].x || (unique[j].x == unique[j - 1].x && unique[j].y < unique[j - 1].y));
         --j) {
      std::swap(unique[j], unique[j - 1]);
    }
  }
  std::array<b2Vec2, 2 * b2_maxPolygonVertices> hull{};
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  for (int i = n - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(hull[k - 2], hull[k - 1], unique[i]) <= 0) --k;
    hull[k++] = unique[i];
  }
  float twiceArea = 0;
  for (int i = 0; i + 1 < k; ++i) twiceArea += b2Cross(hull[i], hull[i + 1]);
  return k - 1 >= 3 && twiceArea > 1e-6f;
}

}  // namespace

// ---- shape sink ----

Collider::ShapeSink::ShapeSink(Collider& collider, PhysicsBody& body) : collider_(collider), body_(body) {
  const Vec2 scale = collider.transform().lossyScale();
  // A circle has a single radius, so the larger axis decides: scale (2, -3) turns radius 0.5 into
  // 1.5.
  scale_ = std::max(std::abs(scale.x), std::abs(scale.y));
}

b2Vec2 Collider::ShapeSink::map(Vec2 local) const {
  // The offset is added before the transform, so it scales and turns with the object. Going
  // through world space then lets the host body sit on a different object than the collider.
  const Vec2 world = collider_.transform().transformPoint(local + collider_.offset_);
  return b2MulT(body_.body().GetTransform(), b2Vec2(world.x, world.y));
}

void Collider::ShapeSink::reject(const char* what) const {
  log("physics: ", what, " on object \"", collider_.object().name(), "\" is unusable and is left out");
}

void Collider::ShapeSink::addCircle(Vec2 centre, float radius) {
  b2CircleShape circle;
  circle.m_p = map(centre);
  circle.m_radius = radius * scale_;
  // NaN would pass the comparison with zero, so finiteness is tested separately.
  if (!circle.m_p.IsValid() || !std::isfinite(circle.m_radius) || circle.m_radius <= 0) return reject("a circle");
  add(circle);
}

void Collider::ShapeSink::addPolygon(const Vec2* points, int count) {
  std::array<b2Vec2, b2_maxPolygonVertices> mapped{};
  if (count < 3 || count > b2_maxPolygonVertices) return reject("a polygon (3 to 8 points)");
  for (int i = 0; i < count; ++i) mapped[i] = map(points[i]);
  if (!hullable(mapped.data(), count)) return reject("a polygon");
  b2PolygonShape polygon;
  polygon.Set(mapped.data(), count);
  add(polygon);
}

void Collider::ShapeSink::addEdge(Vec2 a, Vec2 b) {
  const b2Vec2 from = map(a), to = map(b);
  if (!from.IsValid() || !to.IsValid() || b2DistanceSquared(from, to) <= b2_linearSlop * b2_linearSlop) {
    return reject("an edge");
  }
  b2EdgeShape edge;
  edge.SetTwoSided(from, to);
  add(edge);
}

void Collider::ShapeSink::add(const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1.0f;  // a dynamic body whose fixtures weigh nothing misbehaves
  def.friction = collider_.friction();
  def.restitution = collider_.bounciness();
  def.restitutionThreshold = 0.0f;  // bounce at any speed
  def.isSensor = collider_.trigger_;
  // Collider::of casts this back, so the collider must outlive its fixtures.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider_);
  collider_.fixtures_.push_back(body_.body().CreateFixture(&def));
}

// ---- collider ----

Collider* Collider::of(const b2Fixture& fixture) {
  // Box2D 2.4 offers the user data of a fixture only through a non-const accessor.
  // NOLINTNEXTLINE(performance-no-int-to-ptr): Box2D keeps the user data as an integer.
  return reinterpret_cast<Collider*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

void Collider::onEnabled() {
  // Looked up at each enabling, so a world added later is found the next time; its absence is
  // logged once per collider.
  world_ = engine().system<PhysicsWorld>();
  if (!world_) {
    if (!noWorldLogged_) log("physics: no PhysicsWorld; the collider on \"", object().name(), "\" stays out");
    noWorldLogged_ = true;
    return;
  }
  world_->addCollider(*this);
}

void Collider::onDisabled() {
  if (world_) world_->removeCollider(*this);
}

void Collider::setTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  rebuild();
}

void Collider::setOffset(Vec2 offset) {
  offset_ = offset;
  rebuild();
}

int Collider::layer() const { return object().layer(); }

Rigidbody* Collider::attachedRigidbody() const { return host_ ? host_->rigidbody() : nullptr; }

Bounds Collider::bounds() const {
  // Without fixtures the result is a box of zero size at the object's position.
  if (!host_ || fixtures_.empty()) {
    const Vec2 at = transform().position().xy();
    return {at, at};
  }
  host_->pushPose();
  const b2Transform& xf = host_->body().GetTransform();
  b2AABB box;
  // The box starts inside out, so the first Combine takes over that part's box unchanged.
  box.lowerBound.Set(b2_maxFloat, b2_maxFloat);
  box.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
  for (const b2Fixture* fixture : fixtures_) {
    for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
      b2AABB part;
      fixture->GetShape()->ComputeAABB(&part, xf, child);
      box.Combine(part);
    }
  }
  return {{box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
}

void Collider::rebuild() {
  // Without a host there is nothing to replace; the stored values are read when fixtures are
  // created.
  if (!host_) return;
  destroyFixtures();
  createFixtures();
}

void Collider::createFixtures() {
  ShapeSink sink(*this, *host_);
  addShapes(sink);
  world_->shapesChanged(*host_);
}

void Collider::destroyFixtures() {
  for (b2Fixture* fixture : fixtures_) host_->body().DestroyFixture(fixture);
  // Box2D has freed these fixtures, so the pointers must not stay behind for bounds or a second
  // destroy.
  fixtures_.clear();
  world_->shapesChanged(*host_);
}

void Collider::recordAncestors() {
  // The order is parent first, root last; ancestorsChanged walks the same way.
  ancestors_.clear();
  for (const SceneObject* up = object().parent(); up; up = up->parent()) ancestors_.push_back(up);
}

bool Collider::ancestorsChanged() const {
  const SceneObject* up = object().parent();
  for (const SceneObject* seen : ancestors_) {
    // Recorded pointers are only compared, never followed, so an ancestor destroyed since then is
    // not read. A shortened chain ends up here too, with `up` null.
    if (up != seen) return true;
    // `up` equals a recorded entry here, and null is never recorded.
    up = up->parent();
  }
  // An ancestor left over means the chain grew at the top: with only A recorded, putting A under B
  // returns true.
  return up != nullptr;
}

}  // namespace qv
