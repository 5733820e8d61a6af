#pragma once
// Procedural sprites drawn once at start: anti-aliased shapes from signed distances, in white and greys
// so a sprite colour tints them. Solid shapes carry a bevel, a darker lip along the bottom, a thin outline
// and a soft drop shadow; glyphs are white with a dark halo so they read on any tint; glows are bright signs
// fading out into the picture. A game paints its own shapes with these and keeps the few generic pictures
// below. Every picture is square unless its function takes a width and a height; sizes are in pixels.

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"
#include "platform/render/SignedDistance.h"

namespace qv {

/// A shape as a bevelled tile, or as the bright outline its hit flash shows.
enum class ShapeLook { solid, flash };

namespace art {

/// Greyscale with straight alpha; layers are laid over one another.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width),
        height_(height),
        lum_(static_cast<std::size_t>(width * height), 1.0f),
        alpha_(static_cast<std::size_t>(width * height), 0.0f) {}

  int width() const { return width_; }
  int height() const { return height_; }

  void over(int x, int y, float lum, float alpha) {
    if (alpha <= 0) return;
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    const float below = alpha_[i] * (1.0f - alpha);
    const float out = alpha + below;
    lum_[i] = (lum * alpha + lum_[i] * below) / out;
    alpha_[i] = out;
  }

  /// Darkens what is already there, keeping its alpha.
  void darken(int x, int y, float lum, float amount) {
    const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    lum_[i] = mix(lum_[i], lum, amount);
  }

  Image toImage() const;

 private:
  int width_;
  int height_;
  std::vector<float> lum_;
  std::vector<float> alpha_;
};

/// How a bevelled tile is lit; the pixel measures follow from the picture size.
struct TileStyle {
  float faceTop = 0.92f;
  float faceBottom = 0.8f;
  float lip = 0.56f;
  float outline = 0.42f;
  float bevelGain = 0.2f;
  float shadowAlpha = 0.45f;
  float sheen = 0.7f;
};

struct TileMetrics {
  int lip;
  int shadowOffset;
  float shadowBlur;
  float bevel;
  float outline;

  explicit TileMetrics(float size);

  /// The border a tile's field needs beyond the picture for its lip and shadow.
  int pad() const { return std::max(lip, shadowOffset) + 2; }
};

/// A solid piece: a soft shadow, a face lit from the upper left with a bevelled rim, a darker lip along
/// the bottom that gives it thickness, and a thin outline. `top` and `bottom` bound the face gradient.
void paintTile(Canvas& canvas, const Field& field, const TileMetrics& m, const TileStyle& style, float top,
               float bottom);
/// A white sign with a dark halo and shadow, to lay over a tinted piece.
void paintGlyph(Canvas& canvas, const Field& field, float size);
/// A bright sign with a soft glow around it.
void paintGlow(Canvas& canvas, const Field& field, float size, float glowAlpha);
/// The hit flash: a bright stroke just inside the outline, glowing outward.
void paintFlash(Canvas& canvas, const Field& field, float size);

/// `side` if it is a drawable picture size, else the nearest one, logged with `what`.
int checkedSide(int side, const char* what);

/// A square tile or its flash from the distances `sdf`; `top` and `bottom` bound the face gradient.
Image shapeImage(int size, ShapeLook look, float top, float bottom, auto sdf) {
  const TileMetrics m(static_cast<float>(size));
  const Field field(size, size, m.pad(), sdf);
  Canvas canvas(size, size);
  if (look == ShapeLook::flash) {
    paintFlash(canvas, field, static_cast<float>(size));
  } else {
    paintTile(canvas, field, m, TileStyle{}, top, bottom);
  }
  return canvas.toImage();
}

/// A square glyph from the distances `sdf`.
Image glyphImage(int size, auto sdf) {
  const Field field(size, size, 2 + size / 32, sdf);
  Canvas canvas(size, size);
  paintGlyph(canvas, field, static_cast<float>(size));
  return canvas.toImage();
}

/// A square glowing sign from the distances `sdf`.
Image glowImage(int size, auto sdf) {
  const Field field(size, size, 2, sdf);
  Canvas canvas(size, size);
  paintGlow(canvas, field, static_cast<float>(size), 0.45f);
  return canvas.toImage();
}

}  // namespace art

class ArtKit {
 public:
  ArtKit() = delete;

  /// A ball: a shaded sphere with a small highlight, touching the picture's edges.
  static Image ball(int size);

  /// A five-pointed star, bright when `earned`, a dark empty slot otherwise.
  static Image star(int size, bool earned);

  /// A closed padlock.
  static Image padlock(int size);

  /// A horizontal beam strip: a bright core fading to the top and bottom edges, the same along its length.
  static Image beam(int width, int height);

  /// A round button.
  static Image roundButton(int size);

  /// A rounded panel with a bright border `radius` pixels round at the corners.
  static Image panel(int width, int height, int radius);
  /// How far a panel's inside lies from each edge of its picture, in pixels: the shadow and the border.
  struct PanelRim {
    float side = 0;
    float top = 0;
    float bottom = 0;  // the shadow falls below
  };
  static PanelRim panelRim(int width, int height);

  /// A soft round dot for particles.
  static Image particle(int size);

  /// A small bevelled splinter for break effects.
  static Image shard(int size);
};

}  // namespace qv
