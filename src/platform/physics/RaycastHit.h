#pragma once
// What a ray cast met first.

#include "platform/core/Math.h"

namespace qv {

class Collider;

struct RaycastHit {
  bool hit = false;    ///< whether the ray met a collider
  Vec2 point;          ///< where it met it (the origin when the ray starts inside)
  Vec2 normal;         ///< the surface normal there, facing the ray (minus the direction when starting inside)
  float distance = 0;  ///< distance from the origin to the point
  float fraction = 0;  ///< distance as a share of the ray's length
  Collider* collider = nullptr;  ///< the collider met

  explicit operator bool() const { return hit; }
};

}  // namespace qv
