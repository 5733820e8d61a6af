#include "platform/physics/WorldCallbacks.h"

#include "platform/physics/Collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

namespace qv {
namespace {

std::uint64_t keyOf(const b2Contact& contact) {
  return pairKey(Collider::of(*contact.GetFixtureA())->serial(), Collider::of(*contact.GetFixtureB())->serial());
}

}  // namespace

// Putting the smaller serial in the high half makes the argument order irrelevant: (5, 2) and (2,
// 5) both give 2 * 2^32 + 5 = 8589934597.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
  const auto [lo, hi] = std::minmax(a, b);
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

WorldCallbacks::WorldCallbacks(const LayerMatrix& layers) : layers_(layers) {
  touching_.reserve(1024);
  began_.reserve(1024);
}

bool WorldCallbacks::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  // Triggers are found by our own overlap pass; a sensor contact would only cost time.
  if (fixtureA->IsSensor() || fixtureB->IsSensor()) return false;
  return layers_.collide(Collider::of(*fixtureA)->layer(), Collider::of(*fixtureB)->layer());
}

void WorldCallbacks::BeginContact(b2Contact* contact) {
  const std::uint64_t pair = keyOf(*contact);
  auto at = std::lower_bound(touching_.begin(), touching_.end(), pair);
  if (at != touching_.end() && at->pair == pair) {
    ++at->fixtures;
    return;
  }
  touching_.insert(at, {pair, 1});

  b2WorldManifold manifold;
  contact->GetWorldManifold(&manifold);
  b2Body* bodyA = contact->GetFixtureA()->GetBody();
  b2Body* bodyB = contact->GetFixtureB()->GetBody();
  const int points = contact->GetManifold()->pointCount;
  const b2Vec2 point = points == 2   ? 0.5f * (manifold.points[0] + manifold.points[1])
                       : points == 1 ? manifold.points[0]
                                     : bodyA->GetPosition();
  const b2Vec2 relative = bodyA->GetLinearVelocityFromWorldPoint(point) - bodyB->GetLinearVelocityFromWorldPoint(point);
  began_.push_back({Collider::of(*contact->GetFixtureA()),
                    Collider::of(*contact->GetFixtureB()),
                    {point.x, point.y},
                    {manifold.normal.x, manifold.normal.y},
                    {relative.x, relative.y}});
}

void WorldCallbacks::EndContact(b2Contact* contact) {
  const std::uint64_t pair = keyOf(*contact);
  auto at = std::lower_bound(touching_.begin(), touching_.end(), pair);
  if (at == touching_.end() || at->pair != pair) return;
  // A ball crossing from one segment of an edge to the next may count 1, 2, 1; the pair stays
  // until the count reaches 0, so the crossing queues no new event.
  if (--at->fixtures == 0) touching_.erase(at);
}

void WorldCallbacks::PreSolve(b2Contact* contact, const b2Manifold*) {
  // Mixed here rather than when the contact was made, so a material changed meanwhile applies at once.
  const Collider& a = *Collider::of(*contact->GetFixtureA());
  const Collider& b = *Collider::of(*contact->GetFixtureB());
  // Box2D takes the larger bounciness and the geometric mean of the frictions: bounciness 0.2 and
  // 0.8 give 0.8, friction 0.25 and 1 give 0.5.
  contact->SetRestitution(b2MixRestitution(a.bounciness(), b.bounciness()));
  contact->SetFriction(b2MixFriction(a.friction(), b.friction()));
}

}  // namespace qv
