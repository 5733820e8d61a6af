#pragma once
// An axis-aligned box in world units.

#include "platform/core/Math.h"

namespace qv {

struct Bounds {
  Vec2 min;  ///< lower left corner
  Vec2 max;  ///< upper right corner

  /// The middle of the box.
  Vec2 center() const { return (min + max) * 0.5f; }
  /// Width and height.
  Vec2 size() const { return max - min; }
};

}  // namespace qv
