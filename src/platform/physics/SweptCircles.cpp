#include "platform/physics/SweptCircles.h"

#include "platform/physics/CircleSweep.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace qv {
namespace {

// After an impact the circle is set this far beyond contact, so that its next slide starts clear.
constexpr float kSkin = 0.05f * b2_linearSlop;

// An invalid layer gives an empty mask instead of an out-of-range shift.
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
  // Negative when moving into the surface. With velocity (3, -4), normal (0, 1), restitution 0.5
  // and friction 0.1, approach is -4 and the slide (3, 0). The bounce gives (3, 2), then friction
  // takes min(3, 0.1 * 1.5 * 4) = 0.6 off the slide, leaving (2.4, 2).
  const float approach = b2Dot(velocity, normal);
  if (approach >= 0) return;
  const float restitution = b2MixRestitution(a.bounciness(), b.bounciness());
  const float friction = b2MixFriction(a.friction(), b.friction());
  const b2Vec2 slide = velocity - approach * normal;
  velocity = slide - restitution * approach * normal;
  const float speed = slide.Length();
  if (friction <= 0 || speed <= 0) return;
  velocity -= (std::min(speed, friction * (1 + restitution) * -approach) / speed) * slide;
}

}  // namespace

SweptCircles::SweptCircles() {
  bodies_.reserve(256);
  movers_.reserve(256);
}

// ---- membership ----

bool SweptCircles::classify(const std::vector<PhysicsBody*>& bodies, const LayerMatrix& layers, b2Vec2 gravity,
                            bool enabled) {
  std::uint32_t moving = 0;  // layers holding something solid that moves; triggers are our own pass's
  if (enabled) {
    for (PhysicsBody* body : bodies) {
      const b2Body& b = body->body();
      const bool moves =
          b.GetType() == b2_dynamicBody || (b.GetType() == b2_kinematicBody &&
                                            (b.GetLinearVelocity().LengthSquared() > 0 || b.GetAngularVelocity() != 0));
      if (!moves) continue;
      for (const Collider* collider : body->colliders()) {
        if (!collider->isTrigger()) moving |= bit(collider->layer());
      }
    }
  }
  const bool pulled = gravity.x != 0 || gravity.y != 0;
  bool changed = false;
  for (PhysicsBody* body : bodies) {
    if (body->body().GetType() != b2_dynamicBody && !body->swept()) continue;
    const bool wanted = enabled && qualifies(*body, layers, moving, pulled);
    if (wanted == body->swept()) continue;
    changed = true;
    if (wanted) {
      add(*body);
    } else {
      drop(*body);
    }
  }
  return changed;
}

bool SweptCircles::qualifies(const PhysicsBody& body, const LayerMatrix& layers, std::uint32_t movingLayers,
                             bool gravity) const {
  const b2Body& b = body.body();
  // moveOne() flies straight at constant velocity and never turns the body, so anything that would
  // bend, slow or spin it rules it out.
  if (b.GetType() != b2_dynamicBody || !b.IsFixedRotation() || b.GetAngularVelocity() != 0 ||
      b.GetLinearDamping() != 0 || (gravity && b.GetGravityScale() != 0)) {
    return false;
  }
  const std::vector<Collider*>& colliders = body.colliders();
  // moveOne() reads only the first collider and its first fixture.
  if (colliders.size() != 1 || colliders[0]->fixtures().size() != 1) return false;
  const b2Fixture& fixture = *colliders[0]->fixtures()[0];
  if (fixture.IsSensor() || fixture.GetType() != b2Shape::e_circle) return false;
  const int layer = colliders[0]->layer();
  // Its own bit is in movingLayers too: a layer that meets itself would meet other such bodies.
  return LayerMatrix::valid(layer) && (layers.touching(layer) & (movingLayers | bit(layer))) == 0;
}

void SweptCircles::add(PhysicsBody& body) {
  // Disabling takes the fixtures out of the broad phase and ends the body's Box2D contacts, so
  // Box2D no longer moves it.
  body.body().SetEnabled(false);
  body.sweptSlot_ = bodies_.size();
  bodies_.push_back(&body);
  movers_.emplace_back();
}

void SweptCircles::drop(PhysicsBody& body) {
  // Unlike remove() alone, this also hands the body back to Box2D.
  remove(body);
  body.body().SetEnabled(true);
}

void SweptCircles::remove(PhysicsBody& body) {
  const std::size_t slot = body.sweptSlot_;
  if (slot == PhysicsBody::kNotSwept) return;
  // The last entry fills the gap: removing A from A, B, C leaves C, B, with C's slot now 0. When
  // the body is itself the last, its slot is rewritten here and cleared below, so the clearing
  // must come last.
  bodies_[slot] = bodies_.back();
  movers_[slot] = movers_.back();
  bodies_[slot]->sweptSlot_ = slot;
  bodies_.pop_back();
  movers_.pop_back();
  body.sweptSlot_ = PhysicsBody::kNotSwept;
}

void SweptCircles::teleported(const PhysicsBody& body) {
  // Contacts belong to the old place; forgetting them lets a hit at the new one be reported, even
  // on the same collider.
  if (body.swept()) movers_[body.sweptSlot_].touchingCount = 0;
}

// ---- moving ----

void SweptCircles::move(const b2World& world, float step, const LayerMatrix& layers, std::vector<ContactEvent>& began) {
  if (bodies_.empty()) return;
  // Being after the empty check, a rebuild waits until there is a circle to move.
  if (gridEpoch_ != epoch_) {
    grid_.rebuild(world);
    gridEpoch_ = epoch_;
  }
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const b2Body& b = bodies_[i]->body();
    if (b.IsAwake() && b.GetLinearVelocity().LengthSquared() > 0) moveOne(movers_[i], *bodies_[i], layers, step, began);
  }
}

void SweptCircles::moveOne(Mover& mover, PhysicsBody& body, const LayerMatrix& layers, float step,
                           std::vector<ContactEvent>& began) {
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
  b2AABB travelled = around(start, start, radius);
  // What the last impact bounced the circle off, if it now leaves it: it can't meet that convex shape
  // again before meeting something else.
  const b2Fixture* left = nullptr;
  int leftChild = 0;
  for (int impacts = 0; impacts < PhysicsBody::kMaxTurns; ++impacts) {
    const b2Vec2 move = time * velocity;
    const RestingGrid::Entry* met = nullptr;
    CircleHit hit;
    grid_.visit(around(centre, centre + move, grow), [&](const RestingGrid::Entry& entry) {
      if (entry.fixture == left && entry.child == leftChild) return;
      if (!layers.collide(layer, Collider::of(*entry.fixture)->layer())) return;
      const b2Shape& other = *entry.fixture->GetShape();
      const float contact = contactDistance(radius, other);
      CircleHit h;
      if (sweepCircle(other, entry.child, entry.fixture->GetBody()->GetTransform(), centre, move, contact,
                      contact + kSkin, h) &&
          (!met || h.fraction < hit.fraction)) {
        hit = h;
        met = &entry;
      }
    });
    if (!met) {
      centre += move;
      break;
    }

    centre += hit.fraction * move;
    const b2Shape& other = *met->fixture->GetShape();
    float distance = hit.distance;
    const float reach = contactDistance(radius, other) + kSkin;
    if (distance < reach) {
      // Clear of the skin again; one pushed deep inside comes out no faster than Box2D would push it.
      const float push = std::min(reach - distance, b2_maxLinearCorrection);
      centre += push * hit.normal;
      distance += push;
    }
    body.turns_[body.turnCount_++] = origin + (centre - start);
    travelled.Combine(around(centre, centre, radius));

    Collider& otherCollider = *Collider::of(*met->fixture);
    const b2Vec2 before = velocity;
    bounce(velocity, hit.normal, circle, otherCollider);
    left = b2Dot(velocity, hit.normal) >= 0 ? met->fixture : nullptr;
    leftChild = met->child;
    keepTouching(mover, centre, radius);
    if (!touching(mover, otherCollider.serial())) {
      touch(mover, otherCollider.serial());
      // Box2D's contact point: halfway between the two surfaces.
      const b2Vec2 point = centre - (0.5f * (distance + radius - other.m_radius)) * hit.normal;
      began.push_back(
          {&circle, &otherCollider, {point.x, point.y}, {-hit.normal.x, -hit.normal.y}, {before.x, before.y}});
    }
    time *= 1 - hit.fraction;
    // Past the last impact allowed the rest of the step is lost, as Box2D loses it past its sub-steps.
  }
  keepTouching(mover, centre, radius);
  b.SetTransform(origin + (centre - start), b.GetAngle());
  b.SetLinearVelocity(velocity);
  travelled.Combine(around(centre, centre, radius));
  body.travelled_ = travelled;
  body.travelledKnown_ = true;
}

// ---- touching ----

void SweptCircles::keepTouching(Mover& mover, b2Vec2 centre, float radius) const {
  // Drops the serials of colliders the circle no longer touches. A collider can have several
  // entries in the grid; one that touches is enough to keep it.
  if (mover.touchingCount == 0) return;
  std::uint32_t kept = 0;  // one bit per touching entry
  grid_.visit(around(centre, centre, radius + b2_linearSlop), [&](const RestingGrid::Entry& entry) {
    const std::uint32_t serial = Collider::of(*entry.fixture)->serial();
    for (int i = 0; i < mover.touchingCount; ++i) {
      if (mover.touching[i] != serial || ((kept >> i) & 1u) != 0) continue;
      const b2Shape& other = *entry.fixture->GetShape();
      b2Vec2 normal;
      // Box2D's touching test: closer than the two radii.
      if (coreDistance(other, entry.child, entry.fixture->GetBody()->GetTransform(), centre, normal) <
          radius + other.m_radius) {
        kept |= 1u << i;
      }
    }
  });
  int count = 0;
  // Closes the gaps in order, so the oldest contact stays first, as touch() expects.
  for (int i = 0; i < mover.touchingCount; ++i) {
    if (((kept >> i) & 1u) != 0) mover.touching[count++] = mover.touching[i];
  }
  mover.touchingCount = count;
}

bool SweptCircles::touching(const Mover& mover, std::uint32_t serial) {
  return std::find(mover.touching.begin(), mover.touching.begin() + mover.touchingCount, serial) !=
         mover.touching.begin() + mover.touchingCount;
}

void SweptCircles::touch(Mover& mover, std::uint32_t serial) {
  // With room for three, adding 12 to 4, 7, 9 gives 7, 9, 12. A contact pushed out this way is
  // reported again if the circle hits it again.
  if (mover.touchingCount == kTouching) {  // the oldest goes
    std::copy(mover.touching.begin() + 1, mover.touching.end(), mover.touching.begin());
    --mover.touchingCount;
  }
  mover.touching[mover.touchingCount++] = serial;
}

}  // namespace qv
