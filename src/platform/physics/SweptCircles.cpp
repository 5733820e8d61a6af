#include "platform/physics/SweptCircles.h"

#include "platform/physics/CircleSweep.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_broad_phase.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace qv {
namespace {

// After an impact the circle is set this far beyond contact, so that its next slide starts clear.
constexpr float kSkin = 0.05f * b2_linearSlop;
// Neighbours are looked up along the path of this many steps, with this margin around it.
constexpr float kStepsAhead = 4;
constexpr float kMargin = 0.25f;

std::uint32_t bit(int layer) { return LayerMatrix::valid(layer) ? 1u << layer : 0u; }

b2AABB around(b2Vec2 a, b2Vec2 b, float grow) {
  b2AABB box;
  box.lowerBound = b2Min(a, b) - b2Vec2(grow, grow);
  box.upperBound = b2Max(a, b) + b2Vec2(grow, grow);
  return box;
}

// Box2D's contact response for a body that meets something at rest, on its own: restitution along
// the normal, friction stopping the slide up to the Coulomb limit.
void bounce(b2Vec2& velocity, b2Vec2 normal, const Collider& a, const Collider& b) {
  const float approach = b2Dot(velocity, normal);
  if (approach >= 0) return;
  const float restitution = b2MixRestitution(a.bounciness(), b.bounciness());
  const float friction = b2MixFriction(a.friction(), b.friction());
  const b2Vec2 slide = velocity - approach * normal;
  velocity = slide - restitution * approach * normal;
  const float speed = slide.Length();
  if (friction > 0 && speed > 0) velocity -= (std::min(speed, friction * (1 + restitution) * -approach) / speed) * slide;
}

}  // namespace

class SweptCircles::Gather {
 public:
  Gather(const b2BroadPhase& broadPhase, const b2AABB& region, std::vector<Candidate>& out)
      : broadPhase_(broadPhase), region_(region), out_(out) {}

  bool QueryCallback(int32 proxyId) {
    const auto& proxy = *static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
    const b2Fixture& fixture = *proxy.fixture;
    // Triggers make no contact; nothing dynamic can be met (classify sees to it).
    if (fixture.IsSensor() || fixture.GetBody()->GetType() == b2_dynamicBody) return true;
    if (b2TestOverlap(proxy.aabb, region_)) out_.push_back({&fixture, proxy.childIndex, proxy.aabb});
    return true;
  }

 private:
  const b2BroadPhase& broadPhase_;
  b2AABB region_;
  std::vector<Candidate>& out_;
};

SweptCircles::SweptCircles() {
  bodies_.reserve(256);
  movers_.reserve(256);
  overflow_.reserve(64);
}

// ---- membership ----

void SweptCircles::classify(const std::vector<PhysicsBody*>& bodies, const LayerMatrix& layers, b2Vec2 gravity,
                            bool enabled) {
  std::uint32_t moving = 0;  // layers holding something that moves
  if (enabled) {
    for (PhysicsBody* body : bodies) {
      const b2Body& b = body->body();
      const bool moves = b.GetType() == b2_dynamicBody ||
                         (b.GetType() == b2_kinematicBody &&
                          (b.GetLinearVelocity().LengthSquared() > 0 || b.GetAngularVelocity() != 0));
      if (!moves) continue;
      for (const Collider* collider : body->colliders()) moving |= bit(collider->layer());
    }
  }
  const bool pulled = gravity.x != 0 || gravity.y != 0;
  for (PhysicsBody* body : bodies) {
    if (body->body().GetType() != b2_dynamicBody && !body->swept()) continue;
    const bool wanted = enabled && qualifies(*body, layers, moving, pulled);
    if (wanted == body->swept()) continue;
    if (wanted) {
      add(*body);
    } else {
      drop(*body);
    }
  }
}

bool SweptCircles::qualifies(const PhysicsBody& body, const LayerMatrix& layers, std::uint32_t movingLayers,
                             bool gravity) const {
  const b2Body& b = body.body();
  if (b.GetType() != b2_dynamicBody || !b.IsFixedRotation() || b.GetAngularVelocity() != 0 ||
      b.GetLinearDamping() != 0 || (gravity && b.GetGravityScale() != 0)) {
    return false;
  }
  const std::vector<Collider*>& colliders = body.colliders();
  if (colliders.size() != 1 || colliders[0]->fixtures().size() != 1) return false;
  const b2Fixture& fixture = *colliders[0]->fixtures()[0];
  if (fixture.IsSensor() || fixture.GetType() != b2Shape::e_circle) return false;
  const int layer = colliders[0]->layer();
  // Its own bit is in movingLayers too: a layer that meets itself would meet other such bodies.
  return LayerMatrix::valid(layer) && (layers.touching(layer) & (movingLayers | bit(layer))) == 0;
}

void SweptCircles::add(PhysicsBody& body) {
  body.body().SetEnabled(false);
  body.sweptSlot_ = bodies_.size();
  bodies_.push_back(&body);
  movers_.emplace_back();
}

void SweptCircles::drop(PhysicsBody& body) {
  remove(body);
  body.body().SetEnabled(true);
}

void SweptCircles::remove(PhysicsBody& body) {
  const std::size_t slot = body.sweptSlot_;
  if (slot == PhysicsBody::kNotSwept) return;
  bodies_[slot] = bodies_.back();
  movers_[slot] = movers_.back();
  bodies_[slot]->sweptSlot_ = slot;
  bodies_.pop_back();
  movers_.pop_back();
  body.sweptSlot_ = PhysicsBody::kNotSwept;
}

void SweptCircles::teleported(const PhysicsBody& body) {
  if (body.swept()) movers_[body.sweptSlot_].touchingCount = 0;
}

// ---- moving ----

void SweptCircles::move(const b2World& world, float step, const LayerMatrix& layers, std::vector<ContactEvent>& began) {
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const b2Body& b = bodies_[i]->body();
    if (b.IsAwake() && b.GetLinearVelocity().LengthSquared() > 0) {
      moveOne(movers_[i], *bodies_[i], broadPhase, step, layers, began);
    }
  }
}

void SweptCircles::moveOne(Mover& mover, PhysicsBody& body, const b2BroadPhase& broadPhase, float step,
                           const LayerMatrix& layers, std::vector<ContactEvent>& began) {
  b2Body& b = body.body();
  Collider& circle = *body.colliders().front();
  const auto& shape = static_cast<const b2CircleShape&>(*circle.fixtures().front()->GetShape());
  const float radius = shape.m_radius;
  const float grow = radius + b2_linearSlop;  // every collider within reach has its box this near
  const int layer = circle.layer();
  const b2Vec2 origin = b.GetPosition();
  const b2Vec2 start = b2Mul(b.GetTransform(), shape.m_p);
  b2Vec2 centre = start;
  b2Vec2 velocity = b.GetLinearVelocity();
  float time = step;
  Span near{};
  for (int impacts = 0; impacts < PhysicsBody::kMaxTurns; ++impacts) {
    const b2Vec2 move = time * velocity;
    const b2AABB leg = around(centre, centre + move, grow);
    near = neighbours(mover, broadPhase, leg, around(centre, centre + (kStepsAhead * step) * velocity, grow));

    int first = -1;
    CircleHit hit;
    for (int k = 0; k < near.count; ++k) {
      const Candidate& candidate = near.begin[k];
      if (!b2TestOverlap(candidate.box, leg)) continue;
      if (!layers.collide(layer, Collider::of(*candidate.fixture)->layer())) continue;
      const b2Shape& other = *candidate.fixture->GetShape();
      const float contact = contactDistance(radius, other);
      CircleHit h;
      if (sweepCircle(other, candidate.child, candidate.fixture->GetBody()->GetTransform(), centre, move, contact,
                      contact + kSkin, h) &&
          (first < 0 || h.fraction < hit.fraction)) {
        hit = h;
        first = k;
      }
    }
    if (first < 0) {
      centre += move;
      break;
    }

    centre += hit.fraction * move;
    const Candidate& met = near.begin[first];
    const b2Shape& other = *met.fixture->GetShape();
    b2Vec2 away;
    float distance = coreDistance(other, met.child, met.fixture->GetBody()->GetTransform(), centre, away);
    const float reach = contactDistance(radius, other) + kSkin;
    if (distance < reach) {
      // Clear of the skin again; one pushed deep inside comes out no faster than Box2D would push it.
      const float push = std::min(reach - distance, b2_maxLinearCorrection);
      centre += push * away;
      distance += push;
    }
    body.turns_[body.turnCount_++] = origin + (centre - start);

    Collider& otherCollider = *Collider::of(*met.fixture);
    const b2Vec2 before = velocity;
    bounce(velocity, hit.normal, circle, otherCollider);
    keepTouching(mover, near, centre, radius);
    if (!touching(mover, otherCollider.serial())) {
      touch(mover, otherCollider.serial());
      // Box2D's contact point: halfway between the two surfaces.
      const b2Vec2 point = centre - (0.5f * (distance + radius - other.m_radius)) * hit.normal;
      began.push_back({&circle, &otherCollider, {point.x, point.y}, {-hit.normal.x, -hit.normal.y},
                       {before.x, before.y}});
    }
    time *= 1 - hit.fraction;
    // Past the last impact allowed the rest of the step is lost, as Box2D loses it past its sub-steps.
  }
  keepTouching(mover, near, centre, radius);
  b.SetTransform(origin + (centre - start), b.GetAngle());
  b.SetLinearVelocity(velocity);
}

SweptCircles::Span SweptCircles::neighbours(Mover& mover, const b2BroadPhase& broadPhase, const b2AABB& leg,
                                            const b2AABB& ahead) {
  if (mover.epoch == epoch_ && mover.region.Contains(leg)) return {mover.candidates.data(), mover.candidateCount};
  b2AABB region = ahead;
  region.Combine(leg);
  region.lowerBound -= b2Vec2(kMargin, kMargin);
  region.upperBound += b2Vec2(kMargin, kMargin);
  // A crowded region is looked up again around this leg alone, and not kept when that is crowded too.
  for (int attempt = 0; attempt < 2; ++attempt, region = leg) {
    overflow_.clear();
    Gather gather(broadPhase, region, overflow_);
    broadPhase.Query(&gather, region);
    if (overflow_.size() > kCached) continue;
    std::copy(overflow_.begin(), overflow_.end(), mover.candidates.begin());
    mover.candidateCount = static_cast<int>(overflow_.size());
    mover.region = region;
    mover.epoch = epoch_;
    return {mover.candidates.data(), mover.candidateCount};
  }
  mover.epoch = 0;
  return {overflow_.data(), static_cast<int>(overflow_.size())};
}

// ---- touching ----

void SweptCircles::keepTouching(Mover& mover, Span near, b2Vec2 centre, float radius) {
  int kept = 0;
  for (int i = 0; i < mover.touchingCount; ++i) {
    const std::uint32_t serial = mover.touching[i];
    bool still = false;
    for (int k = 0; k < near.count && !still; ++k) {
      const Candidate& candidate = near.begin[k];
      if (Collider::of(*candidate.fixture)->serial() != serial) continue;
      const b2Shape& other = *candidate.fixture->GetShape();
      b2Vec2 normal;
      // Box2D's touching test: closer than the two radii.
      still = coreDistance(other, candidate.child, candidate.fixture->GetBody()->GetTransform(), centre, normal) <
              radius + other.m_radius;
    }
    if (still) mover.touching[kept++] = serial;
  }
  mover.touchingCount = kept;
}

bool SweptCircles::touching(const Mover& mover, std::uint32_t serial) {
  return std::find(mover.touching.begin(), mover.touching.begin() + mover.touchingCount, serial) !=
         mover.touching.begin() + mover.touchingCount;
}

void SweptCircles::touch(Mover& mover, std::uint32_t serial) {
  if (mover.touchingCount == kTouching) {  // the oldest goes
    std::copy(mover.touching.begin() + 1, mover.touching.end(), mover.touching.begin());
    --mover.touchingCount;
  }
  mover.touching[mover.touchingCount++] = serial;
}

}  // namespace qv
