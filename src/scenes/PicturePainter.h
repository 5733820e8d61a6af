#pragma once
// Paints onto a picture in CPU memory, once, before it becomes a texture: other pictures scaled and
// tinted, anti-aliased discs, rings, arcs, thick lines and triangles, and numbers from the glyph texture.
// Coordinates are pixels of the painter's area of the target, y down; nothing is painted outside the area,
// and everything is blended over what is there.

#include "platform/core/Math.h"
#include "platform/render/Atlas.h"
#include "platform/render/Image.h"

#include <string_view>

namespace qv {
class GlyphAtlas;
}

class PicturePainter {
 public:
  /// Paints on all of `target`, which must outlive the painter.
  explicit PicturePainter(qv::Image& target) : PicturePainter(target, {0, 0, target.width(), target.height()}) {}
  /// Paints on the `area` of `target` only, its top-left corner being (0, 0).
  PicturePainter(qv::Image& target, qv::PixelRect area) : target_(target), area_(area) {}

  /// `source` copied unblended with its top-left corner at (x, y).
  void copy(const qv::Image& source, int x, int y);
  /// Every pixel of the area set to `color`.
  void fill(qv::Color color);
  /// `source` (or its `from` part) stretched over the box at (x, y) of size (w, h), its colours times `tint`.
  void draw(const qv::Image& source, float x, float y, float w, float h, qv::Color tint = {1, 1, 1, 1});
  void draw(const qv::Image& source, qv::PixelRect from, float x, float y, float w, float h, qv::Color tint);
  /// A filled circle.
  void disc(qv::Vec2 centre, float radius, qv::Color color);
  /// A circle's outline `width` thick.
  void ring(qv::Vec2 centre, float radius, float width, qv::Color color);
  /// The part of a ring from angle `from` to `to` (radians, counter-clockwise from the right, y up).
  void arc(qv::Vec2 centre, float radius, float width, float from, float to, qv::Color color);
  /// A line `width` thick with round ends.
  void line(qv::Vec2 a, qv::Vec2 b, float width, qv::Color color);
  /// A filled triangle.
  void triangle(qv::Vec2 a, qv::Vec2 b, qv::Vec2 c, qv::Color color);
  /// A line from `a` to `b` ending in a head at `b`.
  void arrow(qv::Vec2 a, qv::Vec2 b, float width, qv::Color color);
  /// A box with rounded corners of `radius`.
  void roundRect(float x, float y, float w, float h, float radius, qv::Color color);
  /// `text` (characters of the glyph texture) `height` pixels tall, centred on `centre`.
  void number(const qv::GlyphAtlas& glyphs, const qv::Image& glyphImage, std::string_view text, qv::Vec2 centre,
              float height, qv::Color color);

 private:
  /// Blends `color` at `coverage` (0 to 1) over pixel (x, y) of the target.
  void blend(int x, int y, qv::Color color, float coverage);
  void drawUnscaled(const qv::Image& source, qv::PixelRect from, int x, int y, qv::Color tint);
  /// Calls `coverage(px, py)` for every pixel centre of the box and blends what it returns.
  template <class Coverage>
  void shade(float x0, float y0, float x1, float y1, qv::Color color, Coverage coverage);
  /// The same for the pixels of each row whose centres lie in the x range `span(py)` returns.
  template <class Coverage, class Span>
  void shade(float x0, float y0, float x1, float y1, qv::Color color, Coverage coverage, Span span);

  qv::Image& target_;
  qv::PixelRect area_;
};
