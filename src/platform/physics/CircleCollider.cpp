/*
 * A new radius takes effect by rebuilding, which calls addShapes again.
 */
#include "platform/physics/CircleCollider.h"

namespace qv {

void CircleCollider::setRadius(float radius) {
  radius_ = radius;
  rebuild();
}

void CircleCollider::addShapes(ShapeSink& sink) const { sink.addCircle({}, radius_); }

}  // namespace qv
