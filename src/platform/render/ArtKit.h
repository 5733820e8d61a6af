#pragma once
// Procedural sprites drawn once at start: anti-aliased shapes from signed distances, in white and greys
// so a sprite colour tints them. Solid shapes carry a bevel, a darker lip along the bottom, a thin outline
// and a soft drop shadow; glyphs are white with a dark halo so they read on any tint.
// Every picture is square unless its function takes a width and a height; sizes are in pixels.

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace qv {

/// The right-angled triangles that fill half a cell, named by the corner holding the right angle.
enum class TriangleCorner { bottomLeft, bottomRight, topLeft, topRight };

/// The overlays of the bomb blocks: what the explosion reaches.
enum class BombGlyph { row, column, cross, area };

/// The direction a laser piece fires in.
enum class LaserGlyph { row, column, cross };

/// The eight block colours.
enum class BlockColor { red, blue, green, purple, orange, pink, lightYellow, yellow };

/// A block shape as a bevelled tile, or as the bright outline its hit flash shows.
enum class ShapeLook { solid, flash };

class ArtKit {
 public:
  ArtKit() = delete;

  /// Share of the size left clear on every side of a cell shape, so neighbouring blocks show a gap.
  static constexpr float kInset = 0.045f;

  /// Corner radius of the block, as a share of the size.
  static constexpr float kCornerRadius = 0.16f;

  /// Corner radius of the triangles, as a share of the size.
  static constexpr float kTriangleRadius = 0.07f;

  /// A rounded square filling one cell.
  static Image block(int size, ShapeLook look = ShapeLook::solid);

  /// A right-angled triangle filling half a cell, its right angle at `corner`.
  static Image triangle(TriangleCorner corner, int size, ShapeLook look = ShapeLook::solid);

  /// A ball: a shaded sphere with a small highlight, touching the picture's edges.
  static Image ball(int size);

  /// A five-pointed star, bright when `earned`, a dark empty slot otherwise.
  static Image star(int size, bool earned);

  /// A closed padlock.
  static Image padlock(int size);

  /// A white overlay for a bomb block, keeping the middle free for the number.
  static Image bombGlyph(BombGlyph glyph, int size);

  /// A glowing laser piece firing along `glyph`.
  static Image laser(LaserGlyph glyph, int size);

  /// The extra-ball piece: a ring around a plus.
  static Image extraBall(int size);

  /// The rotator: three curved arrows turning counter-clockwise around a hub.
  static Image rotator(int size);

  /// A horizontal beam strip: a bright core fading to the top and bottom edges, the same along its length.
  static Image beam(int width, int height);

  /// A round button.
  static Image roundButton(int size);

  /// A rounded panel with a bright border `radius` pixels round at the corners.
  static Image panel(int width, int height, int radius);

  /// A soft round dot for particles.
  static Image particle(int size);

  /// A small bevelled splinter for break effects.
  static Image shard(int size);

  /// The tint of a block colour; white numbers read well on all of them.
  static Color blockColor(BlockColor color);

  /// The dark navy behind everything.
  static Color backgroundColor();

  /// The playing field, a shade lighter than the background.
  static Color boardColor();
};

}  // namespace qv
