#include "platform/physics/EdgeCollider.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qv {

void EdgeCollider::setPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  rebuild();
}

void EdgeCollider::addShapes(ShapeSink& sink) const {
  if (points_.size() < 2) log("physics: an edge on object \"", object().name(), "\" needs two points and is left out");
  // Separate two-sided segments rather than a Box2D chain, whose segments collide from one side only.
  for (std::size_t i = 1; i < points_.size(); ++i) sink.addEdge(points_[i - 1], points_[i]);
}

}  // namespace qv
