#pragma once
// An object's local-to-world mapping in the plane, taken once per draw instead of walking the parents per point.

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace qv {

struct Affine2 {
  Vec2 origin;       ///< where local (0, 0) lands in the world
  Vec2 axisX{1, 0};  ///< where local (1, 0) lands, relative to the origin
  Vec2 axisY{0, 1};  ///< where local (0, 1) lands, relative to the origin

  /// The mapping of `transform`, with its parents' rotations and scales.
  static Affine2 of(const Transform& transform) {
    const Vec2 o = transform.transformPoint({0, 0});
    return {o, transform.transformPoint({1, 0}) - o, transform.transformPoint({0, 1}) - o};
  }
  /// Maps a local point to the world.
  Vec2 apply(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }
};

}  // namespace qv
