#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <cmath>

namespace qv {

const Transform* Transform::parentTransform() const {
  const SceneObject* parent = owner_.parent();
  return parent ? &parent->transform() : nullptr;
}

void Transform::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  worldMoved();
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
  const float angle = degrees.z * kDegToRad;
  cos_ = std::cos(angle);
  sin_ = std::sin(angle);
  cosBack_ = std::cos(-angle);
  sinBack_ = std::sin(-angle);
  localEuler_ = degrees;
  worldMoved();
}

void Transform::setLocalScale(Vec3 s) {
  localScale_ = s;
  worldMoved();
}

void Transform::worldMoved() {
  if (worldStale_) return;
  worldStale_ = true;
  for (SceneObject* child : owner_.children()) child->transform().worldMoved();
}

// The same arithmetic as walking the parents on every read, so a cached value is the walked one exactly.
const Transform::World& Transform::world() const {
  if (!worldStale_) return world_;
  const Transform* parent = parentTransform();
  if (!parent) {
    world_ = {localPosition_, localEuler_.z + 0.0f, {localScale_.x, localScale_.y}};
  } else {
    const World& up = parent->world();
    const Vec2 p = parent->transformPoint(localPosition_.xy());
    world_ = {{p.x, p.y, up.position.z + localPosition_.z},
              localEuler_.z + up.rotation,
              {localScale_.x * up.scale.x, localScale_.y * up.scale.y}};
  }
  worldStale_ = false;
  return world_;
}

Vec2 Transform::transformPoint(Vec2 local) const {
  const float c = cos_, s = sin_;
  const Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
  const Vec2 inParent{localPosition_.x + c * scaled.x - s * scaled.y, localPosition_.y + s * scaled.x + c * scaled.y};
  const Transform* parent = parentTransform();
  return parent ? parent->transformPoint(inParent) : inParent;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  const Transform* parent = parentTransform();
  const Vec2 inParent = parent ? parent->inverseTransformPoint(world) : world;
  const float c = cosBack_, s = sinBack_;
  const Vec2 d = inParent - localPosition_.xy();
  const Vec2 rotated{c * d.x - s * d.y, s * d.x + c * d.y};
  return {localScale_.x != 0 ? rotated.x / localScale_.x : 0, localScale_.y != 0 ? rotated.y / localScale_.y : 0};
}

Vec3 Transform::position() const { return world().position; }

void Transform::setPosition(Vec3 world) {
  const Transform* parent = parentTransform();
  if (!parent) {
    setLocalPosition(world);
    return;
  }
  const Vec2 p = parent->inverseTransformPoint(world.xy());
  setLocalPosition({p.x, p.y, world.z - parent->position().z});
}

float Transform::rotation() const { return world().rotation; }

void Transform::setRotation(float degrees) {
  const Transform* parent = parentTransform();
  setLocalEulerAngles({localEuler_.x, localEuler_.y, degrees - (parent ? parent->rotation() : 0.0f)});
}

Vec2 Transform::lossyScale() const { return world().scale; }

}  // namespace qv
