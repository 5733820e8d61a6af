#pragma once
// A line through two or more points, solid from both sides, for walls.

#include "platform/physics/Collider.h"

#include <vector>

namespace qv {

class EdgeCollider final : public Collider {
 public:
  explicit EdgeCollider(std::vector<Vec2> points = {}) : points_(std::move(points)) {}

  /// The points in the object's local space; each neighbouring pair is one segment.
  const std::vector<Vec2>& points() const { return points_; }
  void setPoints(std::vector<Vec2> points);

 protected:
  void addShapes(ShapeSink& sink) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace qv
