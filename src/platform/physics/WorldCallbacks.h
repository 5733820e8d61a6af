#pragma once
// What Box2D calls during a step: which fixtures may touch (the layer matrix; triggers never make
// solid contacts), the material mix of each touching contact, and the contacts that begin, queued for
// delivery after the step. Nothing here changes the world.

#include "platform/core/Math.h"
#include "platform/physics/LayerMatrix.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

namespace qv {

class Collider;

/// A solid contact that began between two colliders.
struct ContactEvent {
  Collider* a = nullptr;
  Collider* b = nullptr;
  Vec2 point;             ///< world point of the contact
  Vec2 normal;            ///< unit normal from a into b
  Vec2 relativeVelocity;  ///< a's velocity minus b's at the point
};

class WorldCallbacks final : public b2ContactFilter, public b2ContactListener {
 public:
  explicit WorldCallbacks(const LayerMatrix& layers);

  /// Contacts that began since the queue was last cleared, one per pair of colliders.
  std::vector<ContactEvent>& began() { return began_; }

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

 private:
  // Fixture contacts touching per collider pair: an edge of several segments is one collider.
  struct Touch {
    std::uint64_t pair;
    int fixtures;
    bool operator<(std::uint64_t other) const { return pair < other; }
  };

  const LayerMatrix& layers_;
  std::vector<Touch> touching_;  // sorted by pair
  std::vector<ContactEvent> began_;
};

/// The key of an unordered pair of collider serials.
std::uint64_t pairKey(std::uint32_t a, std::uint32_t b);

}  // namespace qv
