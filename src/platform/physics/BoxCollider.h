#pragma once
// A rectangle, optionally turned about its centre, for square blocks, walls and box volumes.

#include "platform/physics/Collider.h"

namespace qv {

class BoxCollider final : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {1, 1}) : size_(size) {}

  /// Width and height in the object's local units.
  Vec2 size() const { return size_; }
  void setSize(Vec2 size);
  /// Turn of the box about its centre, in degrees, on top of the object's rotation.
  float angle() const { return angle_; }
  void setAngle(float degrees);

 protected:
  void addShapes(ShapeSink& sink) const override;

 private:
  Vec2 size_;
  float angle_ = 0;
};

}  // namespace qv
