/*
 * Converts between local and world space by recursing through the parents. Going out, each level
 * scales, then rotates, then offsets the point; coming in, the same steps are undone from the root
 * down. No world value is cached, so a changed ancestor shows in the next query.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace qv {

const Transform* Transform::parentTransform() const {
  const SceneObject* parent = owner_.parent();
  return parent ? &parent->transform() : nullptr;
}

// With scale 2, angle 90 and position (5, 0), the local point (1, 0) scales to (2, 0), turns to
// (0, 2) and lands at (5, 2) in the parent.
Vec2 Transform::transformPoint(Vec2 local) const {
  const float angle = localEuler_.z * kDegToRad;
  const float c = std::cos(angle), s = std::sin(angle);
  const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  const Vec2 inParent{localPosition_.x + c * scaled.x - s * scaled.y,
                      localPosition_.y + s * scaled.x + c * scaled.y};
  const Transform* parent = parentTransform();
  return parent ? parent->transformPoint(inParent) : inParent;
}

// The ancestors are undone first, the reverse of transformPoint: (5, 2) in the example there
// becomes (0, 2), then (2, 0), then (1, 0).
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  const Transform* parent = parentTransform();
  const Vec2 inParent = parent ? parent->inverseTransformPoint(world) : world;
  const float angle = -localEuler_.z * kDegToRad;
  const float c = std::cos(angle), s = std::sin(angle);
  const Vec2 d = inParent - localPosition_.xy();
  const Vec2 rotated{c * d.x - s * d.y, s * d.x + c * d.y};
  // An axis of scale 0 has lost its coordinate, so 0 stands in instead of a division by zero.
  return {localScale_.x != 0 ? rotated.x / localScale_.x : 0, localScale_.y != 0 ? rotated.y / localScale_.y : 0};
}

Vec3 Transform::position() const {
  const Transform* parent = parentTransform();
  if (!parent) return localPosition_;
  const Vec2 p = parent->transformPoint(localPosition_.xy());
  // Depth just adds up; parent scale and rotation don't touch it.
  return {p.x, p.y, parent->position().z + localPosition_.z};
}

void Transform::setPosition(Vec3 world) {
  const Transform* parent = parentTransform();
  if (!parent) {
    localPosition_ = world;
    return;
  }
  const Vec2 p = parent->inverseTransformPoint(world.xy());
  localPosition_ = {p.x, p.y, world.z - parent->position().z};
}

// Angles add without wrapping: 350 under a parent at 20 gives 370.
float Transform::rotation() const {
  const Transform* parent = parentTransform();
  return localEuler_.z + (parent ? parent->rotation() : 0.0f);
}

void Transform::setRotation(float degrees) {
  const Transform* parent = parentTransform();
  localEuler_.z = degrees - (parent ? parent->rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const {
  const Transform* parent = parentTransform();
  const Vec2 own{localScale_.x, localScale_.y};
  if (!parent) return own;
  const Vec2 up = parent->lossyScale();
  return {own.x * up.x, own.y * up.y};
}

}  // namespace qv
