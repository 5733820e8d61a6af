#pragma once
// Digits, capitals and a few signs of the text font in one shared texture, so texts made of them (block numbers,
// ball counts) change without rendering or uploading anything: they are laid out as one quad per character.

#include "platform/render/Atlas.h"
#include "platform/render/DrawList.h"

#include <array>
#include <string_view>

namespace qv {

class FontLibrary;
class PicturePages;
class TextureStore;

class GlyphAtlas {
 public:
  /// With `pages`, the glyphs take a box of the shared picture pages, so labels drawn from both share a texture.
  explicit GlyphAtlas(PicturePages* pages = nullptr) : pages_(pages) {}

  /// The characters held, besides the space.
  static constexpr std::string_view kCharacters = "0123456789+-x.,:/%!ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  /// Pixels per em the glyphs are rendered at; they are scaled from there.
  static constexpr int kPixelSize = 96;

  /// One character's cell: a box of the line's height whose left edge sits at the pen position.
  struct Glyph {
    UvRect uv;
    float width = 0;    ///< of the cell, pixels at kPixelSize
    float advance = 0;  ///< pen step, pixels at kPixelSize
  };

  /// Builds the texture on first use; false when the font is unusable (it is not retried).
  bool ready(FontLibrary& fonts, TextureStore& textures);
  /// Whether every character of `text` is held (a single line; the space counts).
  static bool covers(std::string_view text);
  /// The cell of a held character, nullptr for others (the space has only an advance).
  const Glyph* glyph(char character) const;
  /// The pen step of a space.
  float spaceAdvance() const { return spaceAdvance_; }
  /// Width of `text` in pixels at kPixelSize.
  float width(std::string_view text) const;
  /// The texture the glyphs are on.
  TextureHandle texture() const { return texture_; }
  /// Height of every cell in pixels at kPixelSize.
  float cellHeight() const { return cellHeight_; }
  /// From the top of a cell down to the middle of the digits, pixels at kPixelSize.
  float digitMiddle() const { return digitMiddle_; }

 private:
  PicturePages* pages_;
  std::array<Glyph, kCharacters.size()> glyphs_{};
  TextureHandle texture_;
  float spaceAdvance_ = 0;
  float cellHeight_ = 0;
  float digitMiddle_ = 0;
  bool tried_ = false;
};

}  // namespace qv
