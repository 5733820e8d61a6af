#pragma once
// A convex polygon of 3 to 8 points, for the triangle blocks.

#include "platform/physics/Collider.h"

#include <vector>

namespace qv {

class PolygonCollider final : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vec2> points = {}) : points_(std::move(points)) {}

  /// Corners in the object's local space, in any order; their convex hull is the shape.
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);

 protected:
  void addShapes(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace qv
