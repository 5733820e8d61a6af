#pragma once
// An axis-aligned rectangle by its lowest corner and its size. On a canvas (y up) the lowest corner is
// the bottom-left one; in output pixels (y down) it is the top-left one.

#include "platform/core/Math.h"

#include <algorithm>

namespace qv {

struct UiRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Whether `p` lies inside; the lower edges count, the upper ones do not.
  bool contains(Vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  /// The part shared with `o`; empty (zero size) when they do not overlap.
  UiRect intersect(const UiRect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    const float x1 = std::min(xMax(), o.xMax());
    const float y1 = std::min(yMax(), o.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace qv
