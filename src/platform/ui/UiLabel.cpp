#include "platform/ui/UiLabel.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace qv {

void UiLabel::setShadow(Color color, Vec2 offset) {
  shadowColor_ = color;
  shadowOffset_ = offset;
}

bool UiLabel::prepare(UiPainter& painter) {
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize_ * painter.pixelScale())));
  if (renderedText_ == text_ && renderedPixels_ == pixels) return !renderFailed_ && texture_.id >= 0;
  renderedText_ = text_;
  renderedPixels_ = pixels;
  RenderSystem& render = painter.render();
  Image image = render.fonts().render(text_, pixels);
  renderFailed_ = image.empty();
  if (renderFailed_) return false;
  ++renders_;
  size_ = {static_cast<float>(image.width()), static_cast<float>(image.height())};
  const FontMetrics m = render.fonts().metrics(pixels);
  const bool oneLine = text_.find('\n') == std::string::npos;
  // One line centres on its digits and capitals, which reads as centred; several centre as a block.
  centerDrop_ = oneLine ? static_cast<float>(m.ascent) - static_cast<float>(m.digitHeight) * 0.5f : size_.y * 0.5f;
  if (texture_.id >= 0 && render.textures().contains(texture_)) {
    render.textures().update(texture_, std::move(image));
  } else {
    texture_ = render.textures().add(std::move(image));
  }
  return texture_.id >= 0;
}

void UiLabel::draw(UiPainter& painter, const UiRect& r) {
  if (text_.empty() || color_.a <= 0 || !prepare(painter)) return;
  const float fit = size_.x > r.width && size_.x > 0 ? r.width / size_.x : 1.0f;
  const float w = size_.x * fit;
  const float h = size_.y * fit;
  float x = r.x + (r.width - w) * 0.5f;
  if (alignment_ == TextAlignment::left) x = r.x;
  if (alignment_ == TextAlignment::right) x = r.xMax() - w;
  float y = r.center().y - centerDrop_ * fit;
  if (verticalAlignment_ == VerticalAlignment::top) y = r.y;
  if (verticalAlignment_ == VerticalAlignment::bottom) y = r.yMax() - h;
  const UvRect uv{0, 0, 1, 1};
  if (shadowColor_.a > 0) {
    const Vec2 shift = shadowOffset_ * painter.pixelScale();
    const Color shadow{shadowColor_.r, shadowColor_.g, shadowColor_.b, shadowColor_.a * color_.a};
    painter.addRect(texture_, {x + shift.x, y + shift.y, w, h}, uv, shadow);
  }
  painter.addRect(texture_, {x, y, w, h}, uv, color_);
}

void UiLabel::onDestroyed() {
  if (texture_.id < 0) return;
  if (auto* render = engine().system<RenderSystem>()) render->textures().release(texture_);
  texture_ = {};
}

}  // namespace qv
