/*
 * Turns a sprite into textured quads on the frame's draw list. Drawing works in local units
 * centred on the object, then takes each corner through the object's transform and the projection
 * to the screen. Without a slice border the result is one quad; with a border and a valid sprite
 * it is nine quads sharing a 4 by 4 grid of corners.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Affine2.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"

#include <algorithm>
#include <utility>

namespace qv {

void SpriteRenderer::setPixelsPerUnit(float pixels) {
  // The negated test refuses NaN as well as zero and negatives; drawnSize and drawSliced divide by
  // this value.
  if (!(pixels > 0)) {
    log("SpriteRenderer on '", object().name(), "': refused ", pixels, " pixels per unit");
    return;
  }
  pixelsPerUnit_ = pixels;
}

Vec2 SpriteRenderer::drawnSize() const {
  // A set size counts only when both sides are positive. Otherwise 200 by 100 pixels at 100 per
  // unit give 2 by 1 units.
  if (size_.x > 0 && size_.y > 0) return size_;
  return {static_cast<float>(sprite_.pixelWidth) / pixelsPerUnit_,
          static_cast<float>(sprite_.pixelHeight) / pixelsPerUnit_};
}

void SpriteRenderer::draw(RenderContext& context) {
  if (color().a <= 0) return;
  const Vec2 half = drawnSize() * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  UvRect uv = sprite_.uv;
  // Mirroring swaps texture edges and leaves the corners in place. In drawSliced the swapped edges
  // make du or dv negative, so the cuts still run inwards.
  if (flipX_) std::swap(uv.u0, uv.u1);
  if (flipY_) std::swap(uv.v0, uv.v1);
  if (sliceBorder_ > 0 && sprite_.valid()) {
    drawSliced(context, drawKey(context.layers), half, uv);
    return;
  }
  const Affine2 place = Affine2::of(transform());
  const Vec2 corners[4] = {
      context.projection.toScreen(place.apply({-half.x, half.y})),
      context.projection.toScreen(place.apply({half.x, half.y})),
      context.projection.toScreen(place.apply({half.x, -half.y})),
      context.projection.toScreen(place.apply({-half.x, -half.y})),
  };
  context.list.addQuad(drawKey(context.layers), sprite_.texture, corners, uv, color());
}

void SpriteRenderer::drawSliced(RenderContext& context, DrawKey key, Vec2 half, UvRect uv) {
  // Cut lines across and down, in local units (y up) and in texture coordinates (v down).
  const float cornerX = std::min(sliceBorder_ / pixelsPerUnit_, half.x);
  // Limiting corners to half the size keeps the cut lines from crossing on a small panel; the
  // middle pieces then shrink to nothing.
  const float cornerY = std::min(sliceBorder_ / pixelsPerUnit_, half.y);
  // A border of 20 on a sprite 200 pixels wide takes a tenth of its texture range, even inside an
  // atlas.
  const float du = (uv.u1 - uv.u0) * std::min(sliceBorder_ / static_cast<float>(std::max(sprite_.pixelWidth, 1)), 0.5f);
  const float dv = (uv.v1 - uv.v0) * std::min(sliceBorder_ / static_cast<float>(std::max(sprite_.pixelHeight, 1)), 0.5f);
  const float xs[4] = {-half.x, -half.x + cornerX, half.x - cornerX, half.x};
  const float ys[4] = {half.y, half.y - cornerY, -half.y + cornerY, -half.y};
  const float us[4] = {uv.u0, uv.u0 + du, uv.u1 - du, uv.u1};
  const float vs[4] = {uv.v0, uv.v0 + dv, uv.v1 - dv, uv.v1};
  const Affine2 place = Affine2::of(transform());
  Vec2 screen[4][4];
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      screen[row][column] = context.projection.toScreen(place.apply({xs[column], ys[row]}));
    }
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Vec2 corners[4] = {screen[row][column], screen[row][column + 1], screen[row + 1][column + 1],
                               screen[row + 1][column]};
      context.list.addQuad(key, sprite_.texture, corners, {us[column], vs[row], us[column + 1], vs[row + 1]}, color());
    }
  }
}

}  // namespace qv
