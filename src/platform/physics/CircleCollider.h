#pragma once
// A circle, for balls and round trigger volumes.

#include "platform/physics/Collider.h"

namespace qv {

class CircleCollider final : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f) : radius_(radius) {}

  /// Radius in the object's local units (scaled by the larger axis of its world scale).
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  void addShapes(ShapeSink& sink) const override;

 private:
  float radius_;
};

}  // namespace qv
