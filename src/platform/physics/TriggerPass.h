#pragma once
// Our own trigger detection, run after each step. Box2D makes no contact between two bodies that are
// not dynamic and tests sensors only where bodies end a step, so a switched-on volume over static
// blocks, or a fast ball that jumps over a thin volume, would go unseen. Here each trigger volume
// finds the resting colliders it overlaps through the broad phase (and, among the swept bodies, which
// are outside it, those at rest), and every body that moved in the step is swept along its path, from
// its pose before the step through its turns to its pose after it, against the trigger volumes.
// A pair is reported once, on the step it starts overlapping.

#include "platform/physics/BoxGrid.h"
#include "platform/physics/LayerMatrix.h"

#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

class b2Fixture;
class b2World;

namespace qv {

class Collider;
class PhysicsBody;

/// A collider that started overlapping a trigger; the other may be a trigger too.
struct TriggerEvent {
  Collider* trigger = nullptr;  ///< the trigger volume
  Collider* other = nullptr;    ///< what started overlapping it
};

class TriggerPass {
 public:
  TriggerPass();

  /// Finds the pairs overlapping in this step and appends to `entered` those that did not in the last one.
  /// `swept` are the bodies outside Box2D's broad phase.
  void run(const b2World& world, const std::vector<Collider*>& colliders, const std::vector<PhysicsBody*>& bodies,
           const std::vector<PhysicsBody*>& swept, const LayerMatrix& layers, std::vector<TriggerEvent>& entered);

 private:
  struct Volume {
    Collider* trigger;
    const PhysicsBody* body;
    const b2Fixture* fixture;
    int child;
    b2AABB box;  // swept over the step
  };
  struct Pair {
    std::uint64_t key;
    Collider* trigger;
    Collider* other;
  };
  class RestingQuery;

  void collectVolumes(const std::vector<Collider*>& colliders);
  void testResting(const b2World& world, const std::vector<PhysicsBody*>& swept, const LayerMatrix& layers);
  void testPair(const Volume& volume, Collider& other, const b2Fixture& fixture, const LayerMatrix& layers);
  void testMoving(const std::vector<PhysicsBody*>& bodies, const LayerMatrix& layers);
  void add(Collider& trigger, Collider& other);
  void report(std::vector<TriggerEvent>& entered);

  std::vector<Volume> volumes_;
  BoxGrid<Volume> volumeGrid_;
  std::vector<Pair> current_;
  std::vector<std::uint64_t> previous_;  // sorted keys of the pairs overlapping after the last step
};

}  // namespace qv
