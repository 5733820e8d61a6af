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
  if (flipX_) std::swap(uv.u0, uv.u1);
  if (flipY_) std::swap(uv.v0, uv.v1);
  if (sliceBorder_ > 0 && sprite_.valid()) {
    drawSliced(context, drawKey(context.layers), half, uv);
    return;
  }
  const Affine2 place = Affine2::of(transform());
  Vec2 low{-half.x, -half.y};
  Vec2 high = half;
  if (clipped_ && !clip(place, low, high, uv)) return;
  const Vec2 corners[4] = {
      context.projection.toScreen(place.apply({low.x, high.y})),
      context.projection.toScreen(place.apply({high.x, high.y})),
      context.projection.toScreen(place.apply({high.x, low.y})),
      context.projection.toScreen(place.apply({low.x, low.y})),
  };
  context.list.addQuad(drawKey(context.layers), sprite_.texture, corners, uv, color());
}

void SpriteRenderer::setClip(Vec2 low, Vec2 high) {
  clipped_ = true;
  clipLow_ = low;
  clipHigh_ = high;
}

namespace {

// One local axis, from `from` to `to` with texture coordinates `uvFrom` to `uvTo`, mapped onto one world axis
// as origin + scale * local: cut to the world range [low, high]. False when nothing is left.
bool cutAxis(float origin, float scale, float low, float high, float& from, float& to, float& uvFrom, float& uvTo) {
  float a = (low - origin) / scale;
  float b = (high - origin) / scale;
  if (a > b) std::swap(a, b);
  const float cutFrom = std::max(from, a);
  const float cutTo = std::min(to, b);
  if (cutFrom >= cutTo) return false;
  const float uvPerUnit = (uvTo - uvFrom) / (to - from);
  const float uvStart = uvFrom;
  uvFrom = uvStart + (cutFrom - from) * uvPerUnit;
  uvTo = uvStart + (cutTo - from) * uvPerUnit;
  from = cutFrom;
  to = cutTo;
  return true;
}

}  // namespace

bool SpriteRenderer::clip(const Affine2& place, Vec2& low, Vec2& high, UvRect& uv) const {
  constexpr float kFlat = 1e-5f;
  const auto along = [](Vec2 axis) { return std::abs(axis.y) < kFlat ? 0 : std::abs(axis.x) < kFlat ? 1 : -1; };
  const int worldOfX = along(place.axisX);
  const int worldOfY = along(place.axisY);
  if (worldOfX < 0 || worldOfY < 0 || worldOfX == worldOfY) return true;  // turned otherwise: drawn whole
  const auto component = [](Vec2 v, int axis) { return axis == 0 ? v.x : v.y; };
  // Local y runs up while the texture's v runs down: the bottom edge carries v1.
  return cutAxis(component(place.origin, worldOfX), component(place.axisX, worldOfX), component(clipLow_, worldOfX),
                 component(clipHigh_, worldOfX), low.x, high.x, uv.u0, uv.u1) &&
         cutAxis(component(place.origin, worldOfY), component(place.axisY, worldOfY), component(clipLow_, worldOfY),
                 component(clipHigh_, worldOfY), low.y, high.y, uv.v1, uv.v0);
}

void SpriteRenderer::drawSliced(RenderContext& context, DrawKey key, Vec2 half, UvRect uv) {
  // Cut lines across and down, in local units (y up) and in texture coordinates (v down).
  const float cornerX = std::min(sliceBorder_ / pixelsPerUnit_, half.x);
  const float cornerY = std::min(sliceBorder_ / pixelsPerUnit_, half.y);
  const float du = (uv.u1 - uv.u0) * std::min(sliceBorder_ / static_cast<float>(std::max(sprite_.pixelWidth, 1)), 0.5f);
  const float dv =
      (uv.v1 - uv.v0) * std::min(sliceBorder_ / static_cast<float>(std::max(sprite_.pixelHeight, 1)), 0.5f);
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
