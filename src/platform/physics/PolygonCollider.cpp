/*
 * Holds a polygon's corners, hands them to the sink as one polygon, and rebuilds after each
 * replacement.
 */
#include "platform/physics/PolygonCollider.h"

namespace qv {

void PolygonCollider::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  rebuild();
}

void PolygonCollider::addShapes(ShapeSink& sink) const {
  sink.addPolygon(points_.data(), static_cast<int>(points_.size()));
}

}  // namespace qv
