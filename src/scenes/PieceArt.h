#pragma once
// The board's pieces, painted once at start with the engine's art toolkit in white and greys so a sprite
// colour tints them: the blocks and their half-cell triangles, the bombs' overlays, the lasers, the extra ball
// and the rotator; and the colours of the blocks and of the board they sit on. Sizes are in pixels.

#include "platform/core/Math.h"
#include "platform/render/ArtKit.h"
#include "platform/render/Image.h"

/// The right-angled triangles that fill half a cell, named by the corner holding the right angle.
enum class TriangleCorner { bottomLeft, bottomRight, topLeft, topRight };

/// The overlays of the bomb blocks: what the explosion reaches.
enum class BombGlyph { row, column, cross, area };

/// The direction a laser piece fires in.
enum class LaserGlyph { row, column, cross };

/// The eight block colours.
enum class BlockColor { red, blue, green, purple, orange, pink, lightYellow, yellow };

class PieceArt {
 public:
  PieceArt() = delete;

  /// Share of the size left clear on every side of a cell shape, so neighbouring blocks show a gap.
  static constexpr float kInset = 0.045f;

  /// Corner radius of the block, as a share of the size.
  static constexpr float kCornerRadius = 0.16f;

  /// Corner radius of the triangles, as a share of the size.
  static constexpr float kTriangleRadius = 0.07f;

  /// A rounded square filling one cell.
  static qv::Image block(int size, qv::ShapeLook look = qv::ShapeLook::solid);

  /// A right-angled triangle filling half a cell, its right angle at `corner`.
  static qv::Image triangle(TriangleCorner corner, int size, qv::ShapeLook look = qv::ShapeLook::solid);

  /// A white overlay for a bomb block, keeping the middle free for the number.
  static qv::Image bombGlyph(BombGlyph glyph, int size);

  /// A glowing laser piece firing along `glyph`.
  static qv::Image laser(LaserGlyph glyph, int size);

  /// The extra-ball piece: a ring around a plus.
  static qv::Image extraBall(int size);

  /// The rotator: three curved arrows turning counter-clockwise around a hub.
  static qv::Image rotator(int size);

  /// The tint of a block colour; white numbers read well on all of them.
  static qv::Color blockColor(BlockColor color);

  /// The dark navy behind everything.
  static qv::Color backgroundColor();

  /// The playing field, a shade lighter than the background.
  static qv::Color boardColor();
};
