/*
 * Stores the box's size and turn, and rebuilds its shapes on each change, since the corners are
 * computed from both.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace qv {

void BoxCollider::setSize(Vec2 size) {
  size_ = size;
  rebuild();
}

void BoxCollider::setAngle(float degrees) {
  angle_ = degrees;
  rebuild();
}

void BoxCollider::addShapes(ShapeSink& sink) const {
  const float c = std::cos(angle_ * kDegToRad), s = std::sin(angle_ * kDegToRad);
  const Vec2 half = size_ * 0.5f;
  Vec2 corners[4];
  const Vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    // A 2 by 1 box turned 90 degrees moves its first corner from (-1, -0.5) to (0.5, -1).
    const Vec2 p{signs[i].x * half.x, signs[i].y * half.y};
    corners[i] = {c * p.x - s * p.y, s * p.x + c * p.y};
  }
  sink.addPolygon(corners, 4);
}

}  // namespace qv
