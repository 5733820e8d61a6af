#include "platform/render/WorldText.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/PicturePages.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureStore.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void WorldText::setText(std::string_view text) {
  if (text != text_) text_.assign(text);
}

void WorldText::setShadow(Color color, Vec2 offset) {
  shadowColor_ = color;
  shadowOffset_ = offset;
}

float WorldText::alignedStart(float width) const {
  switch (alignment_) {
    case TextAlignment::left: return 0;
    case TextAlignment::right: return -width;
    case TextAlignment::center: break;
  }
  // Centred text 3 ems wide starts at -1.5, so the object sits at its middle.
  return -width * 0.5f;
}

void WorldText::draw(RenderContext& context) {
  if (text_.empty() || color().a <= 0 || fontSize_ <= 0) return;
  const DrawKey key = drawKey(context.layers);
  const Affine2 place = Affine2::of(transform());
  const bool glyphs = GlyphAtlas::covers(text_) && context.glyphs.ready(context.fonts, context.textures);
  if (!glyphs && !renderTexture(context, place)) return;
  const float em = 1.0f / GlyphAtlas::kPixelSize;
  drawnSize_ = fittedSize(glyphs ? context.glyphs.width(text_) * em : renderedBox_.right);
  const auto pass = [&](Vec2 shift, Color color) {
    if (glyphs) {
      drawGlyphs(context, place, key, shift, color);
    } else {
      drawRendered(context, place, key, shift, color);
    }
  };
  if (shadowColor_.a > 0) pass(shadowOffset_, times(shadowColor_, {1, 1, 1, color().a}));
  pass({0, 0}, color());
}

void WorldText::drawGlyphs(RenderContext& context, const Affine2& place, DrawKey key, Vec2 shift, Color color) {
  const GlyphAtlas& atlas = context.glyphs;
  const float em = 1.0f / GlyphAtlas::kPixelSize;
  const float top = -atlas.digitMiddle() * em + shift.y;
  const float bottom = top + atlas.cellHeight() * em;
  float pen = alignedStart(atlas.width(text_) * em) + shift.x;
  for (const char c : text_) {
    const GlyphAtlas::Glyph* g = atlas.glyph(c);
    // A character without a glyph adds no quad and only moves the pen on by the space width.
    if (!g) {
      pen += atlas.spaceAdvance() * em;
      continue;
    }
    addQuad(context, place, key, atlas.texture(), g->uv, {pen, top, pen + g->width * em, bottom}, color);
    pen += g->advance * em;
  }
}

void WorldText::drawRendered(RenderContext& context, const Affine2& place, DrawKey key, Vec2 shift, Color color) {
  const Box b = renderedBox_;
  const float left = alignedStart(b.right) + shift.x;
  const Sprite& text = rendering_.sprite();
  addQuad(context, place, key, text.texture, text.uv, {left, b.top + shift.y, left + b.right, b.bottom + shift.y},
          color);
}

bool WorldText::renderTexture(RenderContext& context, const Affine2& place) {
  // Rendered at the size it shows at (in steps, and never past the glyphs' size), not smaller than before.
  constexpr int kStep = 8;
  const Vec2 foot = context.projection.toScreen(place.apply({0, 0}));
  const Vec2 head = context.projection.toScreen(place.apply({0, fontSize_}));
  const float shown = std::hypot(head.x - foot.x, head.y - foot.y);
  const int px = std::clamp(static_cast<int>(std::ceil(shown / kStep)) * kStep, kStep, GlyphAtlas::kPixelSize);
  if (renderedText_ == text_ && px <= renderedPixels_) return !renderFailed_ && rendering_.sprite().valid();
  renderedText_ = text_;
  renderedPixels_ = px;
  Image image = context.fonts.render(text_, px);
  renderFailed_ = image.empty();
  if (renderFailed_) {
    rendering_.forget(&context.pages, context.textures);
    return false;
  }
  const float em = 1.0f / static_cast<float>(px);
  const float width = static_cast<float>(image.width()) * em;
  const float height = static_cast<float>(image.height()) * em;
  const FontMetrics m = context.fonts.metrics(px);
  const bool oneLine = text_.find('\n') == std::string::npos;
  // One line centres on its digits like the glyph path; several lines centre on their whole block.
  const float top =
      oneLine ? -(static_cast<float>(m.ascent) - static_cast<float>(m.digitHeight) * 0.5f) * em : -height * 0.5f;
  renderedBox_ = {0, top, width, top + height};
  rendering_.keep(&context.pages, context.textures, std::move(image));
  return rendering_.sprite().valid();
}

float WorldText::fittedSize(float widthInEms) const {
  const float width = widthInEms * fontSize_;
  return maxWidth_ > 0 && width > maxWidth_ ? fontSize_ * maxWidth_ / width : fontSize_;
}

void WorldText::addQuad(RenderContext& context, const Affine2& place, DrawKey key, TextureHandle texture, UvRect uv,
                        Box box, Color color) const {
  // Ems to local units, y up.
  const float s = drawnSize_;
  const Vec2 corners[4] = {
      context.projection.toScreen(place.apply({box.left * s, -box.top * s})),
      context.projection.toScreen(place.apply({box.right * s, -box.top * s})),
      context.projection.toScreen(place.apply({box.right * s, -box.bottom * s})),
      context.projection.toScreen(place.apply({box.left * s, -box.bottom * s})),
  };
  context.list.addQuad(key, texture, corners, uv, color);
}

void WorldText::onDestroyed() {
  if (RenderSystem* system = engine().system<RenderSystem>()) {
    rendering_.forget(&system->picturePages(), system->textures());
  }
}

}  // namespace qv
