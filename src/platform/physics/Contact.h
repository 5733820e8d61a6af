#pragma once
// A solid contact that began, as seen from one of the two objects.

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace qv {

struct Contact {
  Collider* collider = nullptr;       ///< this object's collider that was touched
  Collider* otherCollider = nullptr;  ///< the collider that touched it
  Vec2 point;                         ///< world point of the contact (the middle when two points touch)
  Vec2 normal;                        ///< unit normal pointing from the other collider into this one
  Vec2 relativeVelocity;              ///< this body's velocity minus the other's at the point, before the bounce

  /// The object of the other collider.
  SceneObject& otherObject() const { return otherCollider->object(); }
};

}  // namespace qv
