#include "platform/physics/TriggerPass.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SweptOverlap.h"
#include "platform/physics/WorldCallbacks.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace qv {
namespace {

// Whether a child of `trigger`'s fixture and any child of `fixture` meet over the step.
bool meet(const b2Fixture& volume, int volumeChild, const b2Fixture& fixture) {
  const PhysicsBody& volumeBody = *Collider::of(volume)->body();
  const PhysicsBody& body = *Collider::of(fixture)->body();
  const b2Shape& shape = *fixture.GetShape();
  for (int child = 0; child < shape.GetChildCount(); ++child) {
    if (sweptOverlap(*volume.GetShape(), volumeChild, volumeBody.stepStart(), volumeBody.body().GetTransform(),
                     shape, child, body.stepStart(), body.body().GetTransform())) {
      return true;
    }
  }
  return false;
}

}  // namespace

class TriggerPass::RestingQuery final : public b2QueryCallback {
 public:
  RestingQuery(TriggerPass& pass, const LayerMatrix& layers, const Volume& volume)
      : pass_(pass), layers_(layers), volume_(volume) {}

  bool ReportFixture(b2Fixture* fixture) override {
    Collider& other = *Collider::of(*fixture);
    const PhysicsBody& body = *other.body();
    // Bodies that moved are swept by testMoving; fixtures on the trigger's own body never count.
    if (&body == volume_.trigger->body() || body.movedInStep()) return true;
    if (!layers_.collide(volume_.trigger->layer(), other.layer())) return true;
    if (meet(*volume_.fixture, volume_.child, *fixture)) pass_.add(*volume_.trigger, other);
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
                      const std::vector<PhysicsBody*>& bodies, const LayerMatrix& layers,
                      std::vector<TriggerEvent>& entered) {
  current_.clear();
  collectVolumes(colliders);
  testResting(world, layers);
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
        volumes_.push_back({collider, fixture, child,
                            sweptBox(shape, child, body.stepStart(), body.body().GetTransform())});
      }
    }
  }
}

void TriggerPass::testResting(const b2World& world, const LayerMatrix& layers) {
  for (const Volume& volume : volumes_) {
    RestingQuery query(*this, layers, volume);
    world.QueryAABB(&query, volume.box);
  }
}

void TriggerPass::testMoving(const std::vector<PhysicsBody*>& bodies, const LayerMatrix& layers) {
  if (volumes_.empty()) return;
  for (PhysicsBody* body : bodies) {
    if (!body->movedInStep()) continue;
    for (Collider* collider : body->colliders()) {
      for (const b2Fixture* fixture : collider->fixtures()) {
        const b2Shape& shape = *fixture->GetShape();
        for (int child = 0; child < shape.GetChildCount(); ++child) {
          const b2AABB box = sweptBox(shape, child, body->stepStart(), body->body().GetTransform());
          for (const Volume& volume : volumes_) {
            if (volume.trigger->body() == body || !b2TestOverlap(box, volume.box)) continue;
            if (!layers.collide(volume.trigger->layer(), collider->layer())) continue;
            if (meet(*volume.fixture, volume.child, *fixture)) add(*volume.trigger, *collider);
          }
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
  current_.erase(std::unique(current_.begin(), current_.end(), [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                 current_.end());
  for (const Pair& pair : current_) {
    if (!std::binary_search(previous_.begin(), previous_.end(), pair.key)) entered.push_back({pair.trigger, pair.other});
  }
  previous_.clear();
  for (const Pair& pair : current_) previous_.push_back(pair.key);
}

}  // namespace qv
