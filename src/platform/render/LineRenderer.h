#pragma once
// A polyline through points given in world space, of a width in world units: one band per segment, plain or
// with a sprite stretched over it; or, given a spacing, the sprite again and again along the line (a dotted
// aim line). The colour may fade from the first point to the last.

#include "platform/render/Renderer.h"

#include <optional>
#include <vector>

namespace qv {

class LineRenderer : public Renderer {
 public:
  /// How many points the line has; new points start at the origin.
  int positionCount() const { return static_cast<int>(points_.size()); }
  void setPositionCount(int count);
  /// Point `index` in world space; an index outside the line is ignored (logged).
  void setPosition(int index, Vec3 world);
  /// Point `index`; the origin for an index outside the line.
  Vec3 position(int index) const;
  /// Width across the line in world units.
  float width() const { return width_; }
  void setWidth(float worldUnits) { width_ = worldUnits; }
  /// Colour at the last point; by default the line's colour all along.
  void setEndColor(std::optional<Color> color) { endColor_ = color; }
  /// The picture along the line: stretched over each segment, or with `spacing` > 0 repeated that often.
  void setSprite(Sprite sprite, float spacing = 0);

  void draw(RenderContext& context) override;

 private:
  Color colorAt(float fraction) const;

  std::vector<Vec3> points_;
  float width_ = 0.1f;
  std::optional<Color> endColor_;
  Sprite sprite_;
  float spacing_ = 0;
};

}  // namespace qv
