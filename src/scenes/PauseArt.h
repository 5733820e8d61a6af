#pragma once
// The pictures of the pause panels: the speaker on and off, and the nine how-to-play pages, each a corner
// of the board painted from the game's own art showing one rule. The speakers are painted with the panel;
// each page is its own texture, painted the first time it is shown, so a run that never opens the pages
// never pays for them, and one that does pays for one page at a time.

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawList.h"

#include <array>

namespace qv {
class FontLibrary;
class GlyphAtlas;
class PicturePages;
class TextureStore;
}  // namespace qv
class GameArt;

class PauseArt : public qv::EngineSystem {
 public:
  static constexpr int kPages = 9;
  /// Size of a page picture in pixels.
  static constexpr int kPageWidth = 640;
  static constexpr int kPageHeight = 480;

  /// Paints the speakers and hands them to `textures` with the pages to paint from the game's `art` when
  /// they are first drawn; the numbers come from `glyphs`. The art and the glyphs must outlive every frame drawn.
  /// With `pages`, the speakers take a box of the shared picture pages.
  PauseArt(qv::TextureStore& textures, const GameArt& art, qv::FontLibrary& fonts, qv::GlyphAtlas& glyphs,
           qv::PicturePages* pages = nullptr);

  /// The speaker with its sound waves.
  const qv::Sprite& soundOn() const { return soundOn_; }
  /// The speaker struck through.
  const qv::Sprite& soundOff() const { return soundOff_; }
  /// How-to-play page `page`, 1 to 9.
  const qv::Sprite& page(int page) const { return pages_[static_cast<std::size_t>(page - 1)]; }

 private:
  struct PageKit;

  std::array<qv::Sprite, kPages> pages_{};
  qv::Sprite soundOn_, soundOff_;
};
