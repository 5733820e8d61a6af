#pragma once
// The colliders at rest (on static and kinematic bodies, triggers left out), gathered from Box2D's
// broad phase into a BoxGrid, so that each swept circle finds its neighbours in a few cells instead of
// walking Box2D's tree every step. Rebuilt whenever that geometry changes.

#include "platform/physics/BoxGrid.h"

#include <box2d/b2_collision.h>

#include <cstdint>
#include <vector>

class b2Fixture;
class b2World;

namespace qv {

class RestingGrid {
 public:
  /// One child of a resting fixture.
  struct Entry {
    const b2Fixture* fixture;
    std::int32_t child;
    b2AABB box;  // Box2D's box around it
  };

  RestingGrid() { gathered_.reserve(256); }

  /// Gathers and bins the resting fixtures of `world` again.
  void rebuild(const b2World& world);
  /// Calls `visit(entry)` once for each entry whose box overlaps `box`.
  template <class Visit>
  void visit(const b2AABB& box, const Visit& visit) const {
    grid_.visit(box, visit);
  }

 private:
  class Gather;

  std::vector<Entry> gathered_;
  BoxGrid<Entry> grid_;
};

}  // namespace qv
