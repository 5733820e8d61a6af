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

bool UiLabel::measureGlyphs(UiPainter& painter, Extent& extent) {
  RenderSystem& render = painter.render();
  GlyphAtlas& atlas = render.glyphs();
  if (!GlyphAtlas::covers(text_) || !atlas.ready(render.fonts(), render.textures())) return false;
  // From atlas pixels to output pixels. emit() repeats this factor times the fit, so the two must
  // change together or the text drifts from its measured box.
  const float scale = fontSize_ * painter.pixelScale() / GlyphAtlas::kPixelSize;
  extent.size = {atlas.width(text_) * scale, atlas.cellHeight() * scale};
  extent.centerDrop = atlas.digitMiddle() * scale;
  return true;
}

bool UiLabel::measureRendered(UiPainter& painter, Extent& extent) {
  const int pixels = std::max(1, static_cast<int>(std::lround(fontSize_ * painter.pixelScale())));
  if (renderedText_ != text_ || renderedPixels_ != pixels) {
    renderedText_ = text_;
    renderedPixels_ = pixels;
    RenderSystem& render = painter.render();
    rendering_.forget(&render.picturePages(), render.textures());
    Image image = render.fonts().render(text_, pixels);
    renderFailed_ = image.empty();
    if (renderFailed_) return false;
    ++renders_;
    rendered_.size = {static_cast<float>(image.width()), static_cast<float>(image.height())};
    const FontMetrics m = render.fonts().metrics(pixels);
    // One line centres on its digits and capitals, which reads as centred; several centre as a block.
    rendered_.centerDrop = text_.find('\n') == std::string::npos
                               ? static_cast<float>(m.ascent) - static_cast<float>(m.digitHeight) * 0.5f
                               : rendered_.size.y * 0.5f;
    rendering_.keep(&render.picturePages(), render.textures(), std::move(image));
  }
  extent = rendered_;
  return !renderFailed_ && rendering_.sprite().valid();
}

void UiLabel::draw(UiPainter& painter, const UiRect& r) {
  if (text_.empty() || color_.a <= 0) return;
  Extent extent;
  const bool glyphs = measureGlyphs(painter, extent);
  if (!glyphs && !measureRendered(painter, extent)) return;
  // Only ever shrinks: text 300 wide in a rectangle of 200 gets 0.667, and its height shrinks
  // along with it.
  const float fit = extent.size.x > r.width && extent.size.x > 0 ? r.width / extent.size.x : 1.0f;
  const float w = extent.size.x * fit;
  const float h = extent.size.y * fit;
  float x = r.x + (r.width - w) * 0.5f;
  if (alignment_ == TextAlignment::left) x = r.x;
  if (alignment_ == TextAlignment::right) x = r.xMax() - w;
  // Puts the measured middle of the text, not the middle of its box, on the rectangle's centre
  // line.
  float y = r.center().y - extent.centerDrop * fit;
  if (verticalAlignment_ == VerticalAlignment::top) y = r.y;
  if (verticalAlignment_ == VerticalAlignment::bottom) y = r.yMax() - h;
  if (shadowColor_.a > 0) {
    // The shadow goes in first so the text covers it, and its alpha is multiplied by the text's so
    // both fade together.
    const Vec2 shift = shadowOffset_ * painter.pixelScale();
    emit(painter, glyphs, {x + shift.x, y + shift.y}, fit,
         {shadowColor_.r, shadowColor_.g, shadowColor_.b, shadowColor_.a * color_.a});
  }
  emit(painter, glyphs, {x, y}, fit, color_);
}

void UiLabel::emit(UiPainter& painter, bool glyphs, Vec2 topLeft, float fit, Color color) {
  if (!glyphs) {
    const Sprite& text = rendering_.sprite();
    painter.addRect(text.texture, {topLeft.x, topLeft.y, rendered_.size.x * fit, rendered_.size.y * fit}, text.uv,
                    color);
    return;
  }
  const GlyphAtlas& atlas = painter.render().glyphs();
  const float scale = fontSize_ * painter.pixelScale() / GlyphAtlas::kPixelSize * fit;
  float pen = topLeft.x;
  for (const char c : text_) {
    const GlyphAtlas::Glyph* glyph = atlas.glyph(c);
    if (!glyph) {
      pen += atlas.spaceAdvance() * scale;
      continue;
    }
    painter.addRect(atlas.texture(), {pen, topLeft.y, glyph->width * scale, atlas.cellHeight() * scale}, glyph->uv,
                    color);
    pen += glyph->advance * scale;
  }
}

void UiLabel::onDestroyed() {
  if (auto* render = engine().system<RenderSystem>()) rendering_.forget(&render->picturePages(), render->textures());
}

}  // namespace qv
