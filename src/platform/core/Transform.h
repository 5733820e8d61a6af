#pragma once
// Position, rotation and scale of a scene object relative to its parent. The world is 2D:
// only the z angle rotates, and z positions only order what is drawn. The world position, rotation and
// scale are kept until this transform or one above it changes, and the angle's sine and cosine until the
// angle does, so reading them walks no parents and takes no trigonometry.

#include "platform/core/Math.h"

namespace qv {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  /// Position relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  /// Euler angles in degrees relative to the parent.
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 degrees);
  /// Scale relative to the parent.
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);

  /// Position in the world, through every ancestor.
  Vec3 position() const;
  /// Moves the object so that its world position becomes `world`.
  void setPosition(Vec3 world);
  /// Rotation about z in the world, in degrees.
  float rotation() const;
  /// Sets the world rotation about z, in degrees.
  void setRotation(float degrees);
  /// Scale in the world, the product of every ancestor's scale.
  Vec2 lossyScale() const;

  /// Maps a point from this object's local space to the world.
  Vec2 transformPoint(Vec2 local) const;
  /// Maps a world point into this object's local space.
  Vec2 inverseTransformPoint(Vec2 world) const;
  /// Moves by `delta` in the world.
  void translate(Vec3 delta) { setPosition(position() + delta); }

  SceneObject& object() const { return owner_; }

 private:
  friend class SceneObject;  // re-parenting moves the world under a transform

  struct World {
    Vec3 position;
    float rotation = 0;
    Vec2 scale{1, 1};
  };

  const Transform* parentTransform() const;
  const World& world() const;
  /// This transform's world values and those of everything below it are recomputed when next read.
  void worldMoved();

  SceneObject& owner_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  float cos_ = 1, sin_ = 0;          // of the local z angle
  float cosBack_ = 1, sinBack_ = 0;  // of its negation, for mapping back
  mutable World world_;
  // Stale implies every descendant is stale too: reading one computes its ancestors first.
  mutable bool worldStale_ = true;
};

}  // namespace qv
