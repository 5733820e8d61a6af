#include "platform/physics/TriggerPass.h"

#include "platform/physics/CircleSweep.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SweptOverlap.h"
#include "platform/physics/WorldCallbacks.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace qv {
namespace {

// The pose of `body` at the end of leg `leg` of its path over the step.
b2Transform legEnd(const PhysicsBody& body, std::size_t leg) {
  // A body with two turns has three legs: legs 0 and 1 end at its turns, leg 2 at its present
  // pose. A turn supplies just a position, so it takes the final rotation.
  const b2Transform& end = body.body().GetTransform();
  return leg < body.turns().size() ? b2Transform(body.turns()[leg], end.q) : end;
}

// Whether a child of `trigger`'s fixture and any child of `fixture` meet over the step, leg by leg
// along the path of the fixture's body. A circle passing a volume at rest, the common case, is solved
// exactly without GJK.
bool meet(const b2Fixture& volume, int volumeChild, const b2Fixture& fixture) {
  const PhysicsBody& volumeBody = *Collider::of(volume)->body();
  const PhysicsBody& body = *Collider::of(fixture)->body();
  const b2Shape& shape = *fixture.GetShape();
  // A volume at rest needs just its current pose, and the circle reduces to its centre sliding
  // past the volume, with both radii folded into reach.
  const bool circlePastRest = shape.GetType() == b2Shape::e_circle && !volumeBody.movedInStep();
  // Touching counts, within the tolerance of b2TestOverlap.
  const float reach = shape.m_radius + volume.GetShape()->m_radius + 10.0f * b2_epsilon;
  b2Transform from = body.stepStart();
  // A path with n turns has n + 1 legs, so a body without turns still gets one, straight from its
  // start pose to its present one.
  for (std::size_t leg = 0; leg <= body.turns().size(); ++leg) {
    const b2Transform to = legEnd(body, leg);
    if (circlePastRest) {
      const b2Vec2 centre = static_cast<const b2CircleShape&>(shape).m_p;
      const b2Vec2 a = b2Mul(from, centre);
      if (slideReaches(*volume.GetShape(), volumeChild, volumeBody.body().GetTransform(), a, b2Mul(to, centre) - a,
                       reach)) {
        return true;
      }
    } else {
      for (int child = 0; child < shape.GetChildCount(); ++child) {
        if (sweptOverlap(*volume.GetShape(), volumeChild, volumeBody.stepStart(), volumeBody.body().GetTransform(),
                         shape, child, from, to)) {
          return true;
        }
      }
    }
    from = to;
  }
  return false;
}

// World box around child `child` of `shape` along the path of `body` over the step.
b2AABB pathBox(const b2Shape& shape, int child, const PhysicsBody& body) {
  b2AABB box = sweptBox(shape, child, body.stepStart(), body.body().GetTransform());
  // A turn can lie outside the box of the two end poses: a ball going from x = 0 to 5 and back to
  // 1 needs the turn at 5 added.
  for (std::size_t leg = 0; leg < body.turns().size(); ++leg) {
    b2AABB at;
    shape.ComputeAABB(&at, legEnd(body, leg), child);
    box.Combine(at);
  }
  return box;
}

}  // namespace

class TriggerPass::RestingQuery final : public b2QueryCallback {
 public:
  RestingQuery(TriggerPass& pass, const LayerMatrix& layers, const Volume& volume)
      : pass_(pass), layers_(layers), volume_(volume) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider& other = *Collider::of(*fixture);
    const PhysicsBody& body = *other.body();
    // Bodies that moved are swept by testMoving.
    if (!body.movedInStep()) pass_.testPair(volume_, other, *fixture, layers_);
    // True keeps the query running; false would stop it at the first fixture found.
    return true;
  }

 private:
  TriggerPass& pass_;
  const LayerMatrix& layers_;
  const Volume& volume_;
};

TriggerPass::TriggerPass() {
  volumes_.reserve(128);
  current_.reserve(1024);
  previous_.reserve(1024);
}

void TriggerPass::run(const b2World& world, const std::vector<Collider*>& colliders,
                      const std::vector<PhysicsBody*>& bodies, const std::vector<PhysicsBody*>& swept,
                      const LayerMatrix& layers, std::vector<TriggerEvent>& entered) {
  current_.clear();
  collectVolumes(colliders);
  testResting(world, swept, layers);
  testMoving(bodies, layers);
  report(entered);
}

void TriggerPass::collectVolumes(const std::vector<Collider*>& colliders) {
  volumes_.clear();
  for (Collider* collider : colliders) {
    if (!collider->isTrigger() || !collider->body()) continue;
    const PhysicsBody& body = *collider->body();
    for (const b2Fixture* fixture : collider->fixtures()) {
      const b2Shape& shape = *fixture->GetShape();
      for (int child = 0; child < shape.GetChildCount(); ++child) {
        volumes_.push_back(
            {collider, &body, fixture, child, sweptBox(shape, child, body.stepStart(), body.body().GetTransform())});
      }
    }
  }
  volumeGrid_.build(volumes_);
}

void TriggerPass::testResting(const b2World& world, const std::vector<PhysicsBody*>& swept, const LayerMatrix& layers) {
  if (volumes_.empty()) return;
  for (const Volume& volume : volumes_) {
    RestingQuery query(*this, layers, volume);
    // The box covers the volume's whole slide, so a volume that moved also finds resting colliders
    // it passed midway.
    world.QueryAABB(&query, volume.box);
  }
  // Swept bodies are outside the broad phase: those at rest look for the volumes themselves.
  for (const PhysicsBody* body : swept) {
    if (body->movedInStep()) continue;
    for (Collider* collider : body->colliders()) {
      for (const b2Fixture* fixture : collider->fixtures()) {
        const b2Shape& shape = *fixture->GetShape();
        for (int child = 0; child < shape.GetChildCount(); ++child) {
          b2AABB box;
          shape.ComputeAABB(&box, body->stepStart(), child);
          volumeGrid_.visit(box, [&](const Volume& volume) { testPair(volume, *collider, *fixture, layers); });
        }
      }
    }
  }
}

// Two resting triggers can each arrive here as the other's volume, so one pair may be added twice
// with the roles swapped; its key is the same both times.
void TriggerPass::testPair(const Volume& volume, Collider& other, const b2Fixture& fixture, const LayerMatrix& layers) {
  // Fixtures on the trigger's own body never count.
  if (other.body() == volume.body) return;
  if (!layers.collide(volume.trigger->layer(), other.layer())) return;
  if (meet(*volume.fixture, volume.child, fixture)) add(*volume.trigger, other);
}

void TriggerPass::testMoving(const std::vector<PhysicsBody*>& bodies, const LayerMatrix& layers) {
  if (volumes_.empty()) return;
  for (PhysicsBody* body : bodies) {
    if (!body->movedInStep()) continue;
    // A body with no travelled box skips this shortcut and goes straight to the lookup per child.
    if (const b2AABB* travelled = body->travelled()) {  // known: most bodies pass no volume
      bool near = false;
      volumeGrid_.visit(*travelled, [&](const Volume&) { near = true; });
      if (!near) continue;
    }
    for (Collider* collider : body->colliders()) {
      for (const b2Fixture* fixture : collider->fixtures()) {
        const b2Shape& shape = *fixture->GetShape();
        for (int child = 0; child < shape.GetChildCount(); ++child) {
          volumeGrid_.visit(pathBox(shape, child, *body), [&](const Volume& volume) {
            // The own-body and layer rules of testPair are repeated here, so a change to one
            // belongs in both.
            if (volume.body == body || !layers.collide(volume.trigger->layer(), collider->layer())) return;
            if (meet(*volume.fixture, volume.child, *fixture)) add(*volume.trigger, *collider);
          });
        }
      }
    }
  }
}

void TriggerPass::add(Collider& trigger, Collider& other) {
  current_.push_back({pairKey(trigger.serial(), other.serial()), &trigger, &other});
}

void TriggerPass::report(std::vector<TriggerEvent>& entered) {
  std::sort(current_.begin(), current_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
  current_.erase(
      std::unique(current_.begin(), current_.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
      current_.end());
  for (const Pair& pair : current_) {
    if (!std::binary_search(previous_.begin(), previous_.end(), pair.key))
      entered.push_back({pair.trigger, pair.other});
  }
  previous_.clear();
  for (const Pair& pair : current_) previous_.push_back(pair.key);
}

}  // namespace qv
