#include "platform/render/GlyphAtlas.h"

#include "platform/core/Log.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/PicturePages.h"
#include "platform/render/TextureStore.h"

namespace qv {

bool GlyphAtlas::ready(FontLibrary& fonts, TextureStore& textures) {
  if (tried_) return texture_.id >= 0;
  tried_ = true;
  if (!fonts.usable(kPixelSize)) return false;
  const FontMetrics metrics = fonts.metrics(kPixelSize);
  cellHeight_ = static_cast<float>(metrics.height);
  digitMiddle_ = static_cast<float>(metrics.ascent) - static_cast<float>(metrics.digitHeight) * 0.5f;
  spaceAdvance_ = static_cast<float>(fonts.advance(U' ', kPixelSize));

  Atlas atlas;
  for (const char c : kCharacters) atlas.add(fonts.render(std::string_view(&c, 1), kPixelSize));
  // As wide as a page, so a page keeps its full width for the texts under them.
  if (!atlas.packRows(PicturePages::kPageWidth - 2 * Atlas::kPadding)) {
    log("GlyphAtlas: the glyphs do not fit their texture; numbers will not be drawn");
    return false;
  }
  // Where the packed glyphs sit in their texture: a box of a shared page, or all of a texture of their own.
  Sprite on = pages_ ? pages_->add(textures, atlas.image()) : Sprite{};
  if (!on.valid()) on = textures.sprite(textures.add(atlas.takeImage()));
  texture_ = on.texture;
  for (std::size_t i = 0; i < kCharacters.size(); ++i) {
    const PixelRect r = atlas.rect(static_cast<int>(i));
    glyphs_[i] = {within(on.uv, atlas.uv(static_cast<int>(i))), static_cast<float>(r.w),
                  static_cast<float>(fonts.advance(static_cast<unsigned char>(kCharacters[i]), kPixelSize))};
  }
  return texture_.id >= 0;
}

bool GlyphAtlas::covers(std::string_view text) {
  for (const char c : text) {
    if (c != ' ' && kCharacters.find(c) == std::string_view::npos) return false;
  }
  return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(char character) const {
  const std::size_t at = kCharacters.find(character);
  return at == std::string_view::npos ? nullptr : &glyphs_[at];
}

float GlyphAtlas::width(std::string_view text) const {
  float w = 0;
  for (const char c : text) {
    const Glyph* g = glyph(c);
    // Characters that aren't held count as a space here; covers() tells them apart.
    w += g ? g->advance : spaceAdvance_;
  }
  return w;
}

}  // namespace qv
