#include "platform/render/SpriteRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Affine2.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderContext.h"

#include <utility>

namespace qv {

void SpriteRenderer::setPixelsPerUnit(float pixels) {
  if (!(pixels > 0)) {
    log("SpriteRenderer on '", object().name(), "': refused ", pixels, " pixels per unit");
    return;
  }
  pixelsPerUnit_ = pixels;
}

Vec2 SpriteRenderer::drawnSize() const {
  if (size_.x > 0 && size_.y > 0) return size_;
  return {static_cast<float>(sprite_.pixelWidth) / pixelsPerUnit_,
          static_cast<float>(sprite_.pixelHeight) / pixelsPerUnit_};
}

void SpriteRenderer::draw(RenderContext& context) {
  if (color().a <= 0) return;
  const Vec2 half = drawnSize() * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  const Affine2 place = Affine2::of(transform());
  const Vec2 corners[4] = {
      context.projection.toScreen(place.apply({-half.x, half.y})),
      context.projection.toScreen(place.apply({half.x, half.y})),
      context.projection.toScreen(place.apply({half.x, -half.y})),
      context.projection.toScreen(place.apply({-half.x, -half.y})),
  };
  UvRect uv = sprite_.uv;
  if (flipX_) std::swap(uv.u0, uv.u1);
  if (flipY_) std::swap(uv.v0, uv.v1);
  context.list.addQuad(drawKey(context.layers), sprite_.texture, corners, uv, color());
}

}  // namespace qv
