/*
 * Turns a polyline of world points into geometry in the frame's draw list. The draw step first
 * sums the length of the line, then walks the segments again with the distance travelled so far,
 * so that the dots and the colour fade both run over the whole line rather than starting anew at
 * each point.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"

#include <algorithm>

namespace qv {
namespace {

Color mixColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void LineRenderer::setPositionCount(int count) { points_.resize(static_cast<std::size_t>(std::max(count, 0))); }

void LineRenderer::setPosition(int index, Vec3 world) {
  if (index < 0 || index >= positionCount()) {
    log("LineRenderer on '", object().name(), "': no point ", index, " of ", positionCount());
    return;
  }
  points_[static_cast<std::size_t>(index)] = world;
}

Vec3 LineRenderer::position(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::setSprite(Sprite sprite, float spacing) {
  sprite_ = sprite;
  spacing_ = spacing;
}

Color LineRenderer::colorAt(float fraction) const {
  return endColor_ ? mixColor(color(), *endColor_, fraction) : color();
}

void LineRenderer::draw(RenderContext& context) {
  if (points_.size() < 2 || width_ <= 0) return;
  float total = 0;
  // Only x and y count: two points that differ in z alone are no distance apart.
  for (std::size_t i = 1; i < points_.size(); ++i) total += (points_[i].xy() - points_[i - 1].xy()).length();
  // The colour fractions below divide by this total, so a line whose points all coincide draws
  // nothing.
  if (total <= 0) return;

  const DrawKey key = drawKey(context.layers);
  const Projection& to = context.projection;
  const float half = width_ * 0.5f;
  const bool dotted = sprite_.valid() && spacing_ > 0;
  float travelled = 0;
  float nextDot = 0;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Vec2 a = points_[i - 1].xy();
    const Vec2 b = points_[i].xy();
    const float length = (b - a).length();
    // A repeated point would divide by zero in the next step. Skipping it leaves the travelled
    // distance right, since it adds none.
    if (length <= 0) continue;
    const Vec2 along = (b - a) / length;
    // The direction turned a quarter turn to the left and scaled to half the width: along (1, 0)
    // with half 0.05 gives (0, 0.05).
    const Vec2 across{-along.y * half, along.x * half};
    if (dotted) {
      // The next dot's distance carries over from segment to segment, so the spacing holds round
      // corners. With spacing 1 and two segments of 1.5, the first gets dots at 0 and 1, and the
      // dot at 2 falls 0.5 into the second.
      for (; nextDot <= travelled + length; nextDot += spacing_) {
        const Vec2 c = a + along * (nextDot - travelled);
        const Vec2 corners[4] = {to.toScreen({c.x - half, c.y + half}), to.toScreen({c.x + half, c.y + half}),
                                 to.toScreen({c.x + half, c.y - half}), to.toScreen({c.x - half, c.y - half})};
        context.list.addQuad(key, sprite_.texture, corners, sprite_.uv, colorAt(nextDot / total));
      }
    } else {
      const Color from = colorAt(travelled / total);
      const Color to2 = colorAt((travelled + length) / total);
      const UvRect uv = sprite_.uv;
      const DrawVertex band[4] = {
          {to.toScreen(a + across), from, {uv.u0, uv.v0}},
          {to.toScreen(b + across), to2, {uv.u1, uv.v0}},
          {to.toScreen(b - across), to2, {uv.u1, uv.v1}},
          {to.toScreen(a - across), from, {uv.u0, uv.v1}},
      };
      static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
      context.list.addTriangles(key, sprite_.texture, band, 4, kIndices, 6);
    }
    travelled += length;
  }
}

}  // namespace qv
