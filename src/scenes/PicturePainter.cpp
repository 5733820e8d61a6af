#include "scenes/PicturePainter.h"

#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Clamps before converting, as a float outside the byte's range has no defined conversion. Adding
// 0.5 rounds to nearest: 0.5 becomes 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(clamp01(v) * 255 + 0.5f); }

// Coverage of a pixel whose centre lies `distance` from a shape's edge (negative inside).
float edge(float distance) { return clamp01(0.5f - distance); }

// Positive when b points clockwise from a on screen, where y grows downward. With a of length 1 it
// is the signed distance of b from the line along a.
float cross(qv::Vec2 a, qv::Vec2 b) { return a.x * b.y - a.y * b.x; }

// Projects p onto the segment and clamps to its ends, so points past an end measure to the end
// point; that gives lines round caps. When a equals b the division is skipped and the distance is
// to that one point.
float segmentDistance(qv::Vec2 p, qv::Vec2 a, qv::Vec2 b) {
  const qv::Vec2 ab = b - a;
  const float length2 = ab.x * ab.x + ab.y * ab.y;
  const float t = length2 > 0 ? clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2) : 0;
  return (p - (a + ab * t)).length();
}

// The colour of `source` at pixel-space point (u, v), bilinear, straight alpha weighted by alpha; channels
// 0 to 255.
struct Sample {
  float r, g, b, a;
};
// The point is measured from the corner of `from`, not of the whole image. Clamping to that
// rectangle keeps neighbouring pictures in an atlas from bleeding in.
Sample sample(const qv::Image& source, qv::PixelRect from, float u, float v) {
  // Pixel centres lie at halves, hence the shift: u = 2.25 gives 1.75, a quarter of pixel 1 and
  // three quarters of pixel 2.
  const float fx = std::clamp(u - 0.5f, 0.0f, static_cast<float>(from.w - 1));
  const float fy = std::clamp(v - 0.5f, 0.0f, static_cast<float>(from.h - 1));
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, from.w - 1), y1 = std::min(y0 + 1, from.h - 1);
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const qv::Rgba8* row0 = source.pixels() + (from.y + y0) * source.width() + from.x;
  const qv::Rgba8* row1 = source.pixels() + (from.y + y1) * source.width() + from.x;
  const qv::Rgba8 c00 = row0[x0], c10 = row0[x1], c01 = row1[x0], c11 = row1[x1];
  if ((c00.a | c10.a | c01.a | c11.a) == 0) return {0, 0, 0, 0};
  // Each weight includes the pixel's alpha, so the colour hidden in transparent pixels doesn't
  // tint the edges. Midway between opaque white and clear black the result is still white, at
  // alpha 127.5.
  const float w00 = (1 - tx) * (1 - ty) * c00.a, w10 = tx * (1 - ty) * c10.a;
  const float w01 = (1 - tx) * ty * c01.a, w11 = tx * ty * c11.a;
  const float a = w00 + w10 + w01 + w11;
  // Alpha can still be zero here, when the only visible neighbour has a weight of zero; dividing
  // by it must be avoided.
  if (a <= 0) return {0, 0, 0, 0};
  const float k = 1 / a;
  return {(c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11) * k,
          (c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11) * k,
          (c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11) * k, a};
}

}  // namespace

// Replaces pixels, alpha included, without blending. A negative x or y skips that much of the
// source: at x = -10 a row starts from source column 10.
void PicturePainter::copy(const qv::Image& source, int x, int y) {
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(area_.w, x + source.width()), bottom = std::min(area_.h, y + source.height());
  for (int py = top; py < bottom; ++py) {
    const qv::Rgba8* from = source.pixels() + (py - y) * source.width() + (left - x);
    std::copy(from, from + (right - left), target_.pixels() + (area_.y + py) * target_.width() + area_.x + left);
  }
}

// Overwrites the area, alpha included. An opaque colour here lets later painting take the
// whole-number path in blend.
void PicturePainter::fill(qv::Color color) {
  const qv::Rgba8 p{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
  for (int y = 0; y < area_.h; ++y) {
    qv::Rgba8* row = target_.pixels() + (area_.y + y) * target_.width() + area_.x;
    std::fill(row, row + area_.w, p);
  }
}

// Lays a straight-alpha colour over one pixel. Here x and y count from the corner of the whole
// target, not of the area, and nothing is checked against the bounds, so callers must clip and add
// the offset first.
void PicturePainter::blend(int x, int y, qv::Color color, float coverage) {
  const float a = clamp01(color.a * coverage);
  if (a <= 0) return;
  qv::Rgba8& d = target_.pixels()[y * target_.width() + x];
  if (d.a == 255) {  // the usual case on a page: over an opaque picture, in whole numbers
    // The two weights add up to exactly 255, so a mix can't overflow a byte, and the 127 rounds to
    // nearest. White at half strength over 100 gives (255 * 128 + 100 * 127 + 127) / 255 = 178.
    const int alpha = static_cast<int>(a * 255 + 0.5f), keep = 255 - alpha;
    const auto mix = [alpha, keep](std::uint8_t dst, float src) {
      return static_cast<std::uint8_t>((toByte(src) * alpha + dst * keep + 127) / 255);
    };
    d = {mix(d.r, color.r), mix(d.g, color.g), mix(d.b, color.b), 255};
    return;
  }
  const float da = d.a / 255.0f;
  // Over a translucent pixel the alphas combine, 0.5 over 0.5 giving 0.75, and the colours are
  // divided by the result to stay straight. It can't be zero, because a is above zero here.
  const float outA = a + da * (1 - a);
  const auto mix = [&](std::uint8_t dst, float src) { return toByte((src * a + dst / 255.0f * da * (1 - a)) / outA); };
  d = {mix(d.r, color.r), mix(d.g, color.g), mix(d.b, color.b), toByte(outA)};
}

// Runs `coverage` at the pixel centres of a box and blends where it is above zero. `span` gives
// the x range worth testing in a row; it may be too wide, but one that is too narrow cuts the
// shape off.
template <class Coverage, class Span>
void PicturePainter::shade(float x0, float y0, float x1, float y1, qv::Color color, Coverage coverage, Span span) {
  const int top = std::max(0, static_cast<int>(std::floor(y0)));
  const int bottom = std::min(area_.h, static_cast<int>(std::ceil(y1)));
  for (int y = top; y < bottom; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const auto [from, to] = span(py);
    // A span that misses the box leaves left at or beyond right, and the row is skipped.
    const int left = std::max(0, static_cast<int>(std::floor(std::max(x0, from))));
    const int right = std::min(area_.w, static_cast<int>(std::ceil(std::min(x1, to))));
    for (int x = left; x < right; ++x) {
      const float c = coverage(static_cast<float>(x) + 0.5f, py);
      if (c > 0) blend(area_.x + x, area_.y + y, color, c);
    }
  }
}

template <class Coverage>
void PicturePainter::shade(float x0, float y0, float x1, float y1, qv::Color color, Coverage coverage) {
  // Without a span of its own, a shape is tested over the full width of its box.
  shade(x0, y0, x1, y1, color, coverage, [x0, x1](float) { return std::pair{x0, x1}; });
}

void PicturePainter::draw(const qv::Image& source, float x, float y, float w, float h, qv::Color tint) {
  draw(source, {0, 0, source.width(), source.height()}, x, y, w, h, tint);
}

void PicturePainter::draw(const qv::Image& source, qv::PixelRect from, float x, float y, float w, float h,
                          qv::Color tint) {
  if (source.empty() || from.w <= 0 || from.h <= 0 || w <= 0 || h <= 0) return;
  if (w == static_cast<float>(from.w) && h == static_cast<float>(from.h) && x == std::floor(x) && y == std::floor(y)) {
    drawUnscaled(source, from, static_cast<int>(x), static_cast<int>(y), tint);
    return;
  }
  const float su = static_cast<float>(from.w) / w, sv = static_cast<float>(from.h) / h;
  const int left = std::max(0, static_cast<int>(std::floor(x)));
  const int top = std::max(0, static_cast<int>(std::floor(y)));
  const int right = std::min(area_.w, static_cast<int>(std::ceil(x + w)));
  const int bottom = std::min(area_.h, static_cast<int>(std::ceil(y + h)));
  for (int py = top; py < bottom; ++py) {
    const float v = (static_cast<float>(py) + 0.5f - y) * sv;
    for (int px = left; px < right; ++px) {
      const Sample c = sample(source, from, (static_cast<float>(px) + 0.5f - x) * su, v);
      if (c.a <= 0) continue;
      blend(area_.x + px, area_.y + py, {c.r / 255 * tint.r, c.g / 255 * tint.g, c.b / 255 * tint.b, tint.a},
            c.a / 255);
    }
  }
}

void PicturePainter::drawUnscaled(const qv::Image& source, qv::PixelRect from, int x, int y, qv::Color tint) {
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(area_.w, x + from.w), bottom = std::min(area_.h, y + from.h);
  for (int py = top; py < bottom; ++py) {
    const qv::Rgba8* row = source.pixels() + (from.y + py - y) * source.width() + from.x;
    for (int px = left; px < right; ++px) {
      const qv::Rgba8 c = row[px - x];
      if (c.a == 0) continue;
      blend(area_.x + px, area_.y + py, {c.r / 255.0f * tint.r, c.g / 255.0f * tint.g, c.b / 255.0f * tint.b, tint.a},
            c.a / 255.0f);
    }
  }
}

void PicturePainter::disc(qv::Vec2 centre, float radius, qv::Color color) {
  shade(centre.x - radius - 1, centre.y - radius - 1, centre.x + radius + 1, centre.y + radius + 1, color,
        [&](float px, float py) {
          return edge((qv::Vec2{px, py} - centre).length() - radius);
        });
}

void PicturePainter::ring(qv::Vec2 centre, float radius, float width, qv::Color color) {
  // An angle range of 7 is more than a full turn of about 6.283, which arc takes as a whole
  // circle.
  arc(centre, radius, width, 0, 7, color);
}

// Angles are in radians, from the right and counterclockwise on screen. The band's two sides are
// smoothed, but its ends are cut hard at `from` and `to`.
void PicturePainter::arc(qv::Vec2 centre, float radius, float width, float from, float to, qv::Color color) {
  const float reach = radius + width;
  const bool whole = to - from >= 6.2832f;
  shade(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, color, [&](float px, float py) {
    // y is flipped so that positive angles point up. atan2 yields -pi to pi, and the loop below
    // adds turns until the angle reaches `from`; it never subtracts, so `from` should not lie
    // below -pi. For a range of -0.9 to 0.9, an angle of -2 becomes about 4.28 and is dropped.
    const qv::Vec2 d{px - centre.x, centre.y - py};
    float angle = std::atan2(d.y, d.x);
    while (angle < from) angle += 6.2832f;
    if (!whole && angle > to) return 0.0f;
    return edge(std::fabs(d.length() - radius) - 0.5f * width);
  });
}

void PicturePainter::line(qv::Vec2 a, qv::Vec2 b, float width, qv::Color color) {
  const float r = 0.5f * width + 1;
  const qv::Vec2 dir = (b - a).normalized();
  // A row meets the line only within its band: |cross(dir, p - a)| <= r, solved for x where the line is steep enough.
  const auto band = [a, dir, r, x0 = std::min(a.x, b.x) - r, x1 = std::max(a.x, b.x) + r](float py) {
    if (std::fabs(dir.y) < 0.05f) return std::pair{x0, x1};
    const float u = a.x + (dir.x * (py - a.y) - r) / dir.y, v = a.x + (dir.x * (py - a.y) + r) / dir.y;
    return std::pair{std::min(u, v), std::max(u, v)};
  };
  shade(
      std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, color,
      [&](float px, float py) {
        return edge(segmentDistance({px, py}, a, b) - 0.5f * width);
      },
      band);
}

void PicturePainter::triangle(qv::Vec2 a, qv::Vec2 b, qv::Vec2 c, qv::Color color) {
  // Puts the corners in one winding order, so the negated cross product below is negative inside
  // whichever way the caller listed them.
  if (cross(b - a, c - a) < 0) std::swap(b, c);
  const qv::Vec2 corners[3] = {a, b, c};
  shade(std::min({a.x, b.x, c.x}) - 1, std::min({a.y, b.y, c.y}) - 1, std::max({a.x, b.x, c.x}) + 1,
        std::max({a.y, b.y, c.y}) + 1, color, [&](float px, float py) {
          float inside = -1e9f;  // the largest signed distance to an edge: negative inside
          for (int i = 0; i < 3; ++i) {
            const qv::Vec2 p = corners[i], q = corners[(i + 1) % 3];
            // The direction needs length 1 for the cross product to be a distance in pixels, so
            // the three corners must differ.
            const qv::Vec2 dir = (q - p) * (1.0f / (q - p).length());
            inside = std::max(inside, -cross(dir, qv::Vec2{px, py} - p));
          }
          return edge(inside);
        });
}

void PicturePainter::arrow(qv::Vec2 a, qv::Vec2 b, float width, qv::Color color) {
  // The lower bound on the length avoids dividing by zero when both ends coincide.
  const qv::Vec2 along = (b - a) * (1.0f / std::max((b - a).length(), 0.001f));
  const qv::Vec2 side{-along.y, along.x};
  // The head's size follows the width: at width 10 it is 26 long and 39 across at its base. Its
  // tip lies exactly on b, and the shaft stops at the head's base.
  const float head = 2.6f * width;
  const qv::Vec2 base = b - along * head;
  line(a, base, width, color);
  triangle(b, base + side * head * 0.75f, base - side * head * 0.75f, color);
}

void PicturePainter::roundRect(float x, float y, float w, float h, float radius, qv::Color color) {
  const qv::Vec2 centre{x + 0.5f * w, y + 0.5f * h};
  // The rectangle shrunk by the radius, holding the centres of the corner circles. The radius
  // should be at most half the shorter side, or this turns negative.
  const qv::Vec2 half{0.5f * w - radius, 0.5f * h - radius};
  // Signed distance to the outline. For 100 by 40 with radius 10, `half` is 40 by 10: a point on
  // the right edge gives 10 + 0 - 10 = 0, and the centre gives 0 - 10 - 10 = -20.
  const auto distance = [&](float px, float py) {
    const float dx = std::max(std::fabs(px - centre.x) - half.x, 0.0f);
    const float dy = std::max(std::fabs(py - centre.y) - half.y, 0.0f);
    const float outside = std::sqrt(dx * dx + dy * dy);
    const float inner = std::min(std::max(std::fabs(px - centre.x) - half.x, std::fabs(py - centre.y) - half.y), 0.0f);
    return outside + inner - radius;
  };
  // Where a row lies whole inside, its middle is filled without asking each pixel.
  const auto solid = [&](float py) {
    const float dy = std::max(std::fabs(py - centre.y) - half.y, 0.0f);
    // One pixel inside the true radius, and one more is taken off the reach below, so softened
    // pixels stay out of the solid run. In the example above the middle row reaches 48 of 50.
    const float inset = radius - 1;
    if (dy >= inset) return 0.0f;
    return half.x + std::sqrt(inset * inset - dy * dy) - 1;
  };
  // An opaque run can be written straight into the target; a translucent one still has to be
  // blended pixel by pixel.
  const bool opaque = color.a >= 1;
  const qv::Rgba8 solidPixel{toByte(color.r), toByte(color.g), toByte(color.b), 255};
  const int top = std::max(0, static_cast<int>(std::floor(y - 1)));
  const int bottom = std::min(area_.h, static_cast<int>(std::ceil(y + h + 1)));
  for (int row = top; row < bottom; ++row) {
    const float py = static_cast<float>(row) + 0.5f;
    const float reach = solid(py);
    const int left = std::max(0, static_cast<int>(std::floor(x - 1)));
    const int right = std::min(area_.w, static_cast<int>(std::ceil(x + w + 1)));
    // Columns whose centres lie within `reach` of the middle are covered whole.
    const int solidLeft = std::clamp(static_cast<int>(std::ceil(centre.x - reach - 0.5f)), left, right);
    const int solidRight = std::clamp(static_cast<int>(std::floor(centre.x + reach - 0.5f)) + 1, solidLeft, right);
    for (int col = left; col < right; ++col) {
      if (col == solidLeft && opaque && solidRight > solidLeft) {
        qv::Rgba8* pixels = target_.pixels() + (area_.y + row) * target_.width() + area_.x;
        std::fill(pixels + solidLeft, pixels + solidRight, solidPixel);
        // One short of the run's end, because the loop's own increment then steps onto the first
        // pixel after it.
        col = solidRight - 1;
        continue;
      }
      const float c = col >= solidLeft && col < solidRight ? 1.0f : edge(distance(static_cast<float>(col) + 0.5f, py));
      if (c > 0) blend(area_.x + col, area_.y + row, color, c);
    }
  }
}

void PicturePainter::number(const qv::GlyphAtlas& glyphs, const qv::Image& glyphImage, std::string_view text,
                            qv::Vec2 centre, float height, qv::Color color) {
  if (glyphImage.empty() || glyphs.cellHeight() <= 0) return;
  const float scale = height / glyphs.cellHeight();
  float x = centre.x - 0.5f * glyphs.width(text) * scale;
  const float y = centre.y - glyphs.digitMiddle() * scale;
  for (const char c : text) {
    const qv::GlyphAtlas::Glyph* glyph = glyphs.glyph(c);
    if (!glyph) {
      x += glyphs.spaceAdvance() * scale;
      continue;
    }
    const float iw = static_cast<float>(glyphImage.width()), ih = static_cast<float>(glyphImage.height());
    const qv::PixelRect from{static_cast<int>(std::lround(glyph->uv.u0 * iw)),
                             static_cast<int>(std::lround(glyph->uv.v0 * ih)),
                             static_cast<int>(std::lround((glyph->uv.u1 - glyph->uv.u0) * iw)),
                             static_cast<int>(std::lround((glyph->uv.v1 - glyph->uv.v0) * ih))};
    draw(glyphImage, from, x, y, glyph->width * scale, glyphs.cellHeight() * scale, color);
    x += glyph->advance * scale;
  }
}
