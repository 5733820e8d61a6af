#include "platform/ui/UiPainter.h"

#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <limits>

namespace qv {
namespace {

DrawVertex lerp(const DrawVertex& a, const DrawVertex& b, float t) {
  // Colour and texture coordinates are mixed along with the position, so a cut edge looks just as
  // it did in the whole triangle.
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
          {mix(a.uv.x, b.uv.x), mix(a.uv.y, b.uv.y)}};
}

// Keeps the part of `in` on the inner side of one clip edge: coordinate `axis` compared with `limit`.
void clipAgainst(const std::vector<DrawVertex>& in, std::vector<DrawVertex>& out, int axis, float limit,
                 bool keepBelow) {
  out.clear();
  auto coord = [axis](const DrawVertex& v) { return axis == 0 ? v.position.x : v.position.y; };
  auto inside = [&](const DrawVertex& v) { return keepBelow ? coord(v) <= limit : coord(v) >= limit; };
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const DrawVertex& cur = in[i];
    const DrawVertex& next = in[(i + 1) % n];
    const bool curIn = inside(cur);
    const bool nextIn = inside(next);
    if (curIn) out.push_back(cur);
    if (curIn != nextIn) out.push_back(lerp(cur, next, (limit - coord(cur)) / (coord(next) - coord(cur))));
  }
}

}  // namespace

void UiPainter::begin(RenderSystem& render, int canvasOrder, float pixelScale) {
  render_ = &render;
  list_ = &render.drawList();
  // The key holds 16 bits. Without the clamp an order of 40000 would wrap to -25536 and land among
  // the lowest canvases.
  const int order = std::clamp(canvasOrder, int{std::numeric_limits<std::int16_t>::min()},
                               int{std::numeric_limits<std::int16_t>::max()});
  key_ = {1, static_cast<std::int16_t>(order), 0};
  pixelScale_ = pixelScale;
  clipping_ = false;
}

void UiPainter::setClip(const UiRect& clip, bool enabled) {
  clip_ = clip;
  clipping_ = enabled;
}

void UiPainter::addRect(TextureHandle texture, const UiRect& rect, UvRect uv, Color color) {
  // A rectangle is cut as a rectangle, so it stays one quad the back end can copy rather than rasterise.
  UiRect r = rect;
  if (clipping_) {
    const float x0 = std::max(rect.x, clip_.x), x1 = std::min(rect.xMax(), clip_.xMax());
    const float y0 = std::max(rect.y, clip_.y), y1 = std::min(rect.yMax(), clip_.yMax());
    // Past this test the overlap is positive, so the rectangle's width and height are too and the
    // divisions below are sound.
    if (x1 <= x0 || y1 <= y0) return;
    const auto along = [](float from, float to, float t) { return from + (to - from) * t; };
    // A rectangle at x 100, 200 wide, cut at 150 loses its first quarter, so u0 moves a quarter of
    // the way to u1.
    uv = {along(uv.u0, uv.u1, (x0 - rect.x) / rect.width), along(uv.v0, uv.v1, (y0 - rect.y) / rect.height),
          along(uv.u0, uv.u1, (x1 - rect.x) / rect.width), along(uv.v0, uv.v1, (y1 - rect.y) / rect.height)};
    r = {x0, y0, x1 - x0, y1 - y0};
  }
  const DrawVertex quad[4] = {{{r.x, r.y}, color, {uv.u0, uv.v0}},
                              {{r.xMax(), r.y}, color, {uv.u1, uv.v0}},
                              {{r.xMax(), r.yMax()}, color, {uv.u1, uv.v1}},
                              {{r.x, r.yMax()}, color, {uv.u0, uv.v1}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (list_) list_->addTriangles(key_, texture, quad, 4, kQuad, 6);
}

void UiPainter::addTriangles(TextureHandle texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
  if (!list_) return;
  if (!clipping_) {
    list_->addTriangles(key_, texture, vertices, vertexCount, indices, indexCount);
    return;
  }
  if (clip_.width <= 0 || clip_.height <= 0) return;
  outVertices_.clear();
  outIndices_.clear();
  for (int i = 0; i + 2 < indexCount; i += 3) {
    const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
    // A triangle naming a vertex outside the array is skipped, since it would be read here to be
    // cut.
    if (ia < 0 || ib < 0 || ic < 0 || ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
    clipTriangle(vertices[ia], vertices[ib], vertices[ic]);
  }
  if (!outIndices_.empty()) {
    list_->addTriangles(key_, texture, outVertices_.data(), static_cast<int>(outVertices_.size()), outIndices_.data(),
                        static_cast<int>(outIndices_.size()));
  }
}

void UiPainter::clipTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
  const float minX = std::min({a.position.x, b.position.x, c.position.x});
  const float maxX = std::max({a.position.x, b.position.x, c.position.x});
  const float minY = std::min({a.position.y, b.position.y, c.position.y});
  const float maxY = std::max({a.position.y, b.position.y, c.position.y});
  // Triangles wholly outside, or only touching an edge, stop here; those wholly inside skip the
  // cutting below.
  if (maxX <= clip_.x || minX >= clip_.xMax() || maxY <= clip_.y || minY >= clip_.yMax()) return;

  polygon_.assign({a, b, c});
  const bool inside = minX >= clip_.x && maxX <= clip_.xMax() && minY >= clip_.y && maxY <= clip_.yMax();
  if (!inside) {
    // Each pass cuts one side and swaps the two buffers. Four passes is an even number, so the
    // result ends up back in polygon_.
    clipAgainst(polygon_, polygonScratch_, 0, clip_.x, false);
    clipAgainst(polygonScratch_, polygon_, 0, clip_.xMax(), true);
    clipAgainst(polygon_, polygonScratch_, 1, clip_.y, false);
    clipAgainst(polygonScratch_, polygon_, 1, clip_.yMax(), true);
  }
  if (polygon_.size() < 3) return;
  const int base = static_cast<int>(outVertices_.size());
  outVertices_.insert(outVertices_.end(), polygon_.begin(), polygon_.end());
  // The cut polygon stays convex, so a fan from its first vertex covers it: five vertices give
  // three triangles. Indices start at base because earlier triangles share the vector.
  for (int k = 1; k + 1 < static_cast<int>(polygon_.size()); ++k) {
    outIndices_.push_back(base);
    outIndices_.push_back(base + k);
    outIndices_.push_back(base + k + 1);
  }
}

}  // namespace qv
