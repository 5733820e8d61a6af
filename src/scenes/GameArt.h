#pragma once
// Every picture the game draws, made once per run from the art kit and packed into one texture,
// so a whole board draws with very few texture switches.

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/render/ArtKit.h"
#include "platform/render/DrawList.h"

#include <array>

namespace qv {
class TextureStore;
}

class GameArt : public qv::EngineSystem {
 public:
  enum class Shape { square, bottomLeft, bottomRight, topLeft, topRight };
  static constexpr int kShapes = 5;
  static constexpr int kColors = 8;

  /// Draws and packs the art and hands the packed picture to `textures`.
  explicit GameArt(qv::TextureStore& textures);

  /// A block shape in one of the eight colours.
  const qv::Sprite& block(Shape shape, qv::BlockColor color) const {
    return blocks_[static_cast<int>(shape)][static_cast<int>(color)];
  }
  /// The bright outline a hit flashes.
  const qv::Sprite& flash(Shape shape) const { return flashes_[static_cast<int>(shape)]; }
  /// A bomb block's own tile, never recoloured.
  const qv::Sprite& bombBlock() const { return bombBlock_; }
  const qv::Sprite& bombGlyph(qv::BombGlyph glyph) const { return bombGlyphs_[static_cast<int>(glyph)]; }
  const qv::Sprite& laser(qv::LaserGlyph glyph) const { return lasers_[static_cast<int>(glyph)]; }
  const qv::Sprite& extraBall() const { return extraBall_; }
  const qv::Sprite& rotator() const { return rotator_; }
  const qv::Sprite& ball() const { return ball_; }
  const qv::Sprite& star(bool earned) const { return earned ? starOn_ : starOff_; }
  const qv::Sprite& beam() const { return beam_; }
  const qv::Sprite& particle() const { return particle_; }
  const qv::Sprite& shard() const { return shard_; }
  const qv::Sprite& roundButton() const { return roundButton_; }
  const qv::Sprite& panel() const { return panel_; }
  const qv::Sprite& padlock() const { return padlock_; }
  /// The end panel's headline ribbon, drawn unsliced at 2:1: gold for a cleared level, red for a lost one.
  const qv::Sprite& headline(bool complete) const { return complete ? headlineComplete_ : headlineFail_; }
  /// The playing field's backing, shaped for the board's proportions.
  const qv::Sprite& board() const { return board_; }

  /// The colour a bomb block is drawn in.
  static qv::Color bombTint() { return {0.33f, 0.36f, 0.5f, 1}; }

 private:
  std::array<std::array<qv::Sprite, kColors>, kShapes> blocks_{};
  std::array<qv::Sprite, kShapes> flashes_{};
  std::array<qv::Sprite, 4> bombGlyphs_{};
  std::array<qv::Sprite, 3> lasers_{};
  qv::Sprite bombBlock_, extraBall_, rotator_, ball_, starOn_, starOff_, beam_, particle_, shard_, roundButton_,
      panel_, padlock_, board_, headlineComplete_, headlineFail_;
};
