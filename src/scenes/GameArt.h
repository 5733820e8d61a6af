#pragma once
// Every picture the game draws, packed into one texture so a whole board draws with very few texture
// switches. The pictures are painted once per process, on another thread when asked early enough, and
// shared by every run's texture store.

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/render/ArtKit.h"
#include "platform/render/Atlas.h"
#include "platform/render/DrawList.h"
#include "platform/render/Image.h"
#include "scenes/PieceArt.h"

#include <array>
#include <memory>

namespace qv {
class TextureStore;
}

class GameArt : public qv::EngineSystem {
 public:
  enum class Shape { square, bottomLeft, bottomRight, topLeft, topRight };
  static constexpr int kShapes = 5;
  static constexpr int kColors = 8;

 private:
  // Where each picture's sprite sits in sprites_.
  static constexpr int kBlocks = 0;
  static constexpr int kFlashes = kBlocks + kShapes * kColors;
  static constexpr int kBombGlyphs = kFlashes + kShapes;
  static constexpr int kLasers = kBombGlyphs + 4;
  enum Single {
    kBombBlock = kLasers + 3,
    kExtraBall,
    kRotator,
    kBall,
    kStarOn,
    kStarOff,
    kBeam,
    kParticle,
    kShard,
    kRoundButton,
    kPanel,
    kPadlock,
    kBoard,
    kHeadlineComplete,
    kHeadlineFail,
    kPictures
  };

 public:
  /// The packed picture and where each picture sits in it, by sprite.
  struct Sheet {
    qv::Image picture;
    std::array<qv::PixelRect, kPictures> places{};
  };

  /// Starts painting the sheet on another thread, so that it is ready by the time the first GameArt is made.
  static void paintAhead();
  /// The sheet: painted on the first call (or by paintAhead's thread, waited for), the same one afterwards.
  static std::shared_ptr<const Sheet> sheet();

  /// Hands the sheet to `textures`.
  explicit GameArt(qv::TextureStore& textures);

  /// A block shape in one of the eight colours.
  const qv::Sprite& block(Shape shape, BlockColor color) const {
    return sprites_[kBlocks + static_cast<int>(shape) * kColors + static_cast<int>(color)];
  }
  /// The bright outline a hit flashes.
  const qv::Sprite& flash(Shape shape) const { return sprites_[kFlashes + static_cast<int>(shape)]; }
  /// A bomb block's own tile, never recoloured.
  const qv::Sprite& bombBlock() const { return sprites_[kBombBlock]; }
  const qv::Sprite& bombGlyph(BombGlyph glyph) const { return sprites_[kBombGlyphs + static_cast<int>(glyph)]; }
  const qv::Sprite& laser(LaserGlyph glyph) const { return sprites_[kLasers + static_cast<int>(glyph)]; }
  const qv::Sprite& extraBall() const { return sprites_[kExtraBall]; }
  const qv::Sprite& rotator() const { return sprites_[kRotator]; }
  const qv::Sprite& ball() const { return sprites_[kBall]; }
  const qv::Sprite& star(bool earned) const { return sprites_[earned ? kStarOn : kStarOff]; }
  const qv::Sprite& beam() const { return sprites_[kBeam]; }
  const qv::Sprite& particle() const { return sprites_[kParticle]; }
  const qv::Sprite& shard() const { return sprites_[kShard]; }
  const qv::Sprite& roundButton() const { return sprites_[kRoundButton]; }
  const qv::Sprite& panel() const { return sprites_[kPanel]; }
  const qv::Sprite& padlock() const { return sprites_[kPadlock]; }
  /// The end panel's headline ribbon, drawn unsliced at 2:1: gold for a cleared level, red for a lost one.
  const qv::Sprite& headline(bool complete) const { return sprites_[complete ? kHeadlineComplete : kHeadlineFail]; }
  /// The playing field's backing, shaped for the board's proportions.
  const qv::Sprite& board() const { return sprites_[kBoard]; }
  /// How far the board picture's inside lies from its edges, in its pixels.
  static qv::ArtKit::PanelRim boardRim();
  /// The board picture's corners in its pixels: drawn in nine pieces, these keep their size.
  static float boardCorner();

  /// The colour a bomb block is drawn in.
  static qv::Color bombTint() { return {0.52f, 0.2f, 0.24f, 1}; }

 private:
  static Sheet paint();

  std::array<qv::Sprite, kPictures> sprites_{};
};
