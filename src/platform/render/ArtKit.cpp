#include "platform/render/ArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace qv::art {
namespace {

// Light falls from the upper left (image y grows downward).
constexpr Vec2 kLight{-0.4472136f, -0.8944272f};
// Also keeps the int product width * height in Canvas far from overflow: 4096 * 4096 is 16777216.
constexpr int kMaxArtSide = 4096;

// Falls to zero at the picture's edges, so a glow never ends in a visible square.
float fadeAtBorder(const Canvas& canvas, int x, int y, float width) {
  // Zero in the outermost rows and columns, so the glow's alpha is exactly zero there.
  const int nearest = std::min({x, y, canvas.width() - 1 - x, canvas.height() - 1 - y});
  return smoothstep(0.0f, width, static_cast<float>(nearest));
}

}  // namespace

// A star of `points` points, one straight up; `sharpness` from 2 (blunt) to `points` (spiky).
float sdStar(Vec2 p, Vec2 centre, float radius, int points, float sharpness) {
  // Turns y upward, so that the first point of the star stands straight up.
  const Vec2 q0{p.x - centre.x, centre.y - p.y};
  const float an = kPi / static_cast<float>(points);
  const float en = kPi / sharpness;
  const Vec2 acs{std::cos(an), std::sin(an)};
  const Vec2 ecs{std::cos(en), std::sin(en)};
  // With x passed first, the angle is measured from straight up. Taking it modulo one sector folds
  // all points of the star onto each other; with 5 points a sector is 72 degrees.
  float bn = std::fmod(std::atan2(q0.x, q0.y), 2.0f * an);
  // fmod keeps the sign of its first argument, so angles on the left side come out negative. For 5
  // points -100 degrees becomes -28, then 44, and 8 once the sector is centred.
  if (bn < 0) bn += 2.0f * an;
  bn -= an;
  const float len = q0.length();
  // The absolute value mirrors the sector's halves, leaving a single edge to measure: it runs from
  // the tip at acs * radius to the notch on the axis.
  Vec2 q{len * std::cos(bn), len * std::abs(std::sin(bn))};
  q -= acs * radius;
  // Removes the part of q that runs along the edge. The upper limit is the edge's length, at which
  // it meets the axis, so q ends as the offset from the nearest edge point and its x tells outside
  // from inside.
  q += ecs * std::clamp(-dot(q, ecs), 0.0f, radius * acs.y / ecs.y);
  return q.length() * (q.x > 0 ? 1.0f : -1.0f);
}

RoundTriangle::RoundTriangle(std::array<Vec2, 3> corners, float radius) : radius_(radius) {
  const float a = (corners[1] - corners[2]).length();
  const float b = (corners[2] - corners[0]).length();
  const float c = (corners[0] - corners[1]).length();
  const Vec2 incentre = (corners[0] * a + corners[1] * b + corners[2] * c) / (a + b + c);
  const Vec2 e0 = corners[1] - corners[0];
  const Vec2 e2 = corners[0] - corners[2];
  const float area2 = std::abs(e0.x * e2.y - e0.y * e2.x);
  const float inradius = area2 / (a + b + c);
  // Shrink toward the incentre so the rounded outline lands on the original edges.
  const float shrink = std::max(0.0f, (inradius - radius) / inradius);
  for (std::size_t i = 0; i < 3; ++i) corner_[i] = incentre + (corners[i] - incentre) * shrink;
  for (std::size_t i = 0; i < 3; ++i) {
    edge_[i] = corner_[(i + 1) % 3] - corner_[i];
    inverseLength2_[i] = 1.0f / dot(edge_[i], edge_[i]);
  }
  winding_ = (edge_[0].x * edge_[2].y - edge_[0].y * edge_[2].x) > 0 ? 1.0f : -1.0f;
}

// An arrowhead with its tip at `tip`, pointing along `direction` (a unit vector).
RoundTriangle arrowHead(Vec2 tip, Vec2 direction, float length, float halfWidth, float round) {
  // The direction turned by a quarter, which spans the base. Rounding trims the corners, so the
  // drawn head ends slightly short of `tip`.
  const Vec2 side{-direction.y, direction.x};
  const Vec2 base = tip - direction * length;
  return RoundTriangle({tip, base + side * halfWidth, base - side * halfWidth}, round);
}

Image Canvas::toImage() const {
  Image image(width_, height_);
  Rgba8* out = image.pixels();
  for (std::size_t i = 0; i < lum_.size(); ++i) {
    // Fully clear pixels stay white, so filtering at the edges never pulls in a dark fringe.
    const float lum = alpha_[i] > 0 ? lum_[i] : 1.0f;
    const auto l = static_cast<std::uint8_t>(clamp01(lum) * 255.0f + 0.5f);
    out[i] = {l, l, l, static_cast<std::uint8_t>(clamp01(alpha_[i]) * 255.0f + 0.5f)};
  }
  return image;
}

TileMetrics::TileMetrics(float size)
    : lip(std::max(1, static_cast<int>(std::lround(size * 0.05f)))),
      shadowOffset(std::max(1, static_cast<int>(std::lround(size * 0.022f)))),
      shadowBlur(std::max(1.0f, size * 0.02f)),
      bevel(std::max(1.5f, size * 0.075f)),
      outline(std::max(1.0f, size * 0.011f)) {}

// A solid piece: a soft shadow, a face lit from the upper left with a bevelled rim, a darker lip along
// the bottom that gives it thickness, and a thin outline. `top` and `bottom` bound the face gradient.
void paintTile(Canvas& canvas, const Field& field, const TileMetrics& m, const TileStyle& style, float top,
               float bottom) {
  // The larger distance intersects the shape with a copy of itself moved up by the lip. What the
  // copy leaves free along the bottom is where the lip shows.
  const auto face = [&](int x, int y) { return std::max(field.at(x, y), field.at(x, y + m.lip)); };
  for (int y = 0; y < canvas.height(); ++y) {
    // 0 at the top bound and 1 at the bottom one, held beyond them; the two bounds must differ.
    const float v = clamp01((static_cast<float>(y) + 0.5f - top) / (bottom - top));
    for (int x = 0; x < canvas.width(); ++x) {
      const float shadow = field.at(x, y - m.shadowOffset);
      // The shadow goes down first and on every pixel, also beyond the shape, whose own layer then
      // covers it.
      canvas.over(x, y, 0.0f, style.shadowAlpha * (1.0f - smoothstep(-m.shadowBlur, m.shadowBlur, shadow)));
      const float d = field.at(x, y);
      // From half a pixel outside on, coverage is zero and only the shadow remains.
      if (d > 0.5f) continue;
      const float dFace = face(x, y);
      // Differences between neighbouring pixels give the direction in which the distance grows,
      // which is outward from the face. Reading the face rather than the whole shape lights the
      // edge above the lip as well.
      const Vec2 normal = Vec2{face(x + 1, y) - face(x - 1, y), face(x, y + 1) - face(x, y - 1)}.normalized();
      const float rim = 1.0f - smoothstep(0.0f, m.bevel, -dFace);
      // kLight points toward the light, so rims facing up and left get brighter and those facing
      // down and right darker. The effect fades out at the bevel's depth.
      const float faceLum = mix(style.faceTop, style.faceBottom, v) + rim * dot(normal, kLight) * style.bevelGain;
      // A thin sheen just inside the lit rim.
      const float sheen = (1.0f - smoothstep(0.0f, m.outline * 1.5f, std::abs(-dFace - m.outline * 2.0f))) *
                          std::max(0.0f, dot(normal, kLight));
      // Where the face doesn't cover the pixel the lip's luminance shows through, blended over one
      // pixel at the border between them.
      float lum = mix(style.lip, mix(faceLum, 1.0f, sheen * style.sheen), coverage(dFace));
      // -d is the depth inside the shape: the outline holds down to m.outline pixels and gives way
      // to the shading within one pixel.
      lum = mix(style.outline, lum, smoothstep(m.outline - 0.5f, m.outline + 0.5f, -d));
      canvas.over(x, y, clamp01(lum), coverage(d));
    }
  }
}

// A white sign with a dark halo and shadow, to lay over a tinted piece.
void paintGlyph(Canvas& canvas, const Field& field, float size) {
  const int offset = std::max(1, static_cast<int>(std::lround(size * 0.02f)));
  const float halo = std::max(1.5f, size * 0.03f);
  for (int y = 0; y < canvas.height(); ++y) {
    const float v = static_cast<float>(y) / static_cast<float>(canvas.height());
    for (int x = 0; x < canvas.width(); ++x) {
      const float d = field.at(x, y);
      const float shadow = 0.5f * (1.0f - smoothstep(-halo, halo, field.at(x, y - offset)));
      const float rim = 0.35f * (1.0f - smoothstep(0.0f, halo, d));
      // Takes the stronger of the two instead of adding them, so the dark layer never exceeds an
      // alpha of 0.5. The white sign then covers it.
      canvas.over(x, y, 0.0f, std::max(shadow, rim));
      canvas.over(x, y, mix(1.0f, 0.88f, v), coverage(d));
    }
  }
}

// A bright sign with a soft glow around it, for the special pieces that balls pass through.
void paintGlow(Canvas& canvas, const Field& field, float size, float glowAlpha) {
  const float glow = size * 0.06f;
  const float core = size * 0.03f;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float d = field.at(x, y);
      // The glow falls to about 37 percent of its alpha at a distance of `glow`, which is 6 pixels
      // in a picture of 100.
      if (d > 0) canvas.over(x, y, 1.0f, glowAlpha * std::exp(-d / glow) * fadeAtBorder(canvas, x, y, glow));
      const float lum = mix(0.78f, 1.0f, smoothstep(0.0f, core, -d));
      canvas.over(x, y, lum, coverage(d));
    }
  }
}

void paintFlash(Canvas& canvas, const Field& field, float size) {
  const float stroke = std::max(2.0f, size * 0.05f);
  const float glow = size * 0.025f;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float d = field.at(x, y);
      const float band = coverage(std::abs(d + stroke * 0.5f) - stroke * 0.5f);
      // Nothing inside the stroke: a faint fill, grown and faded over the dark board, reads as a grey box.
      const float outside = d > 0 ? 0.5f * std::exp(-d / glow) * fadeAtBorder(canvas, x, y, glow) : 0.0f;
      canvas.over(x, y, 1.0f, std::max(band, outside));
    }
  }
}

// Picture sizes from callers are clamped to something drawable.
int checkedSide(int side, const char* what) {
  // A side of 0 becomes 1 and one of 5000 becomes 4096, so the painters always get at least one
  // pixel.
  if (side >= 1 && side <= kMaxArtSide) return side;
  const int fixed = std::clamp(side, 1, kMaxArtSide);
  log("ArtKit: ", what, " size ", side, " out of range, using ", fixed);
  return fixed;
}

}  // namespace qv::art

namespace qv {

using namespace art;  // the toolkit above is this part's vocabulary

Image ArtKit::ball(int size) {
  size = checkedSide(size, "ball");
  const float s = static_cast<float>(size);
  // Half a pixel is left free so that the soft edge, which ends 0.5 outside the circle, just fits
  // the picture.
  const float radius = s * 0.5f - 0.5f;
  const Vec2 centre{s * 0.5f, s * 0.5f};
  const Vec2 spot = centre + Vec2{-0.34f, -0.38f} * radius;
  Canvas canvas(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float d = sdCircle(p, centre, radius);
      if (d > 0.5f) continue;
      const Vec2 q = (p - centre) / radius;
      // The height of a unit sphere above this pixel, used as the third part of its normal. Edge
      // pixels can lie just outside the circle, where the root would otherwise get a negative
      // number.
      const float nz = std::sqrt(std::max(0.0f, 1.0f - dot(q, q)));
      const float diffuse = std::max(0.0f, q.x * -0.45f + q.y * -0.55f + nz * 0.7f);
      float lum = 0.58f + 0.42f * diffuse;
      // A white highlight around `spot`, gone at 0.26 of the radius.
      lum = mix(lum, 1.0f, 1.0f - smoothstep(0.0f, 0.26f * radius, (p - spot).length()));
      // Darkens the outermost ring, down to 72 percent at the very edge.
      lum = mix(lum * 0.72f, lum, smoothstep(0.0f, std::max(1.0f, s * 0.04f), -d));
      canvas.over(x, y, clamp01(lum), coverage(d));
    }
  }
  return canvas.toImage();
}

Image ArtKit::star(int size, bool earned) {
  size = checkedSide(size, "star");
  const float s = static_cast<float>(size);
  const TileMetrics m(s);
  const Vec2 centre{s * 0.5f, s * 0.53f};
  const float round = s * 0.04f;
  // Taking `round` off the radius and then off the distance rounds the points but keeps their
  // reach at 0.47 of the size. The top point ends at 0.53 - 0.47 = 0.06 and the lower ones near
  // 0.92, which are the gradient's bounds.
  const Field field(size, size, m.pad(), [=](Vec2 p) { return sdStar(p, centre, s * 0.47f - round, 5, 3.0f) - round; });
  TileStyle style;
  // Values in the order of TileStyle's fields: a darker, flatter star with a weaker shadow.
  if (!earned) style = {0.34f, 0.28f, 0.2f, 0.16f, 0.08f, 0.3f, 0.1f};
  Canvas canvas(size, size);
  paintTile(canvas, field, m, style, s * 0.06f, s * 0.92f);
  return canvas.toImage();
}

Image ArtKit::padlock(int size) {
  size = checkedSide(size, "padlock");
  const float s = static_cast<float>(size);
  const TileMetrics m(s);
  const float cx = s * 0.5f;
  const float shackleY = s * 0.36f;
  const float shackleR = s * 0.2f;
  const float bar = s * 0.055f;
  // From 0 to kPi is the upper half circle, the widest span Arc can measure.
  const Arc shackle({cx, shackleY}, shackleR, 0.0f, kPi, bar);
  const Field lock(size, size, m.pad(), [&](Vec2 p) {
    const float body = sdRoundBox(p, {cx, s * 0.66f}, {s * 0.32f, s * 0.25f}, s * 0.08f);
    const float arc = shackle.distance(p);
    // The legs run down to 0.5 of the size, past the body's top edge at 0.66 - 0.25 = 0.41, so no
    // gap opens between shackle and body.
    const float legs = std::min(sdSegment(p, {cx - shackleR, shackleY}, {cx - shackleR, s * 0.5f}, bar),
                                sdSegment(p, {cx + shackleR, shackleY}, {cx + shackleR, s * 0.5f}, bar));
    return std::min(body, std::min(arc, legs));
  });
  const Field keyhole(size, size, 0, [=](Vec2 p) {
    return std::min(sdCircle(p, {cx, s * 0.62f}, s * 0.065f),
                    sdSegment(p, {cx, s * 0.64f}, {cx, s * 0.75f}, s * 0.03f));
  });
  Canvas canvas(size, size);
  paintTile(canvas, lock, m, TileStyle{}, s * 0.1f, s * 0.92f);
  for (int y = 0; y < size; ++y) {
    // Done after the tile is painted: the keyhole is a dark mark on the body, not a hole, as the
    // alpha stays.
    for (int x = 0; x < size; ++x) canvas.darken(x, y, 0.25f, coverage(keyhole.at(x, y)));
  }
  return canvas.toImage();
}

Image ArtKit::beam(int width, int height) {
  width = checkedSide(width, "beam width");
  height = checkedSide(height, "beam height");
  Canvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    // 0 at the middle of the height and toward 1 at the top and bottom: four rows give 0.75, 0.25,
    // 0.25 and 0.75.
    const float u = std::abs((static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f);
    const float core = 1.0f - smoothstep(0.12f, 0.32f, u);
    const float glow = std::exp(-u * u * 7.0f) * (1.0f - smoothstep(0.85f, 1.0f, u));
    const float alpha = std::max(core, 0.75f * glow);
    const float lum = mix(0.8f, 1.0f, core);
    // Every pixel of a row is the same, so stretching the picture along its width doesn't change
    // its look.
    for (int x = 0; x < width; ++x) canvas.over(x, y, lum, alpha);
  }
  return canvas.toImage();
}

Image ArtKit::roundButton(int size) {
  size = checkedSide(size, "button");
  const float s = static_cast<float>(size);
  const TileMetrics m(s);
  const Vec2 c{s * 0.5f, s * 0.5f - m.shadowOffset * 0.5f};
  // Leaves room for the shadow's offset and blur. With the centre raised by half the offset, the
  // shadow ends half an offset above the lower edge.
  const float radius = s * 0.5f - m.shadowOffset - m.shadowBlur;
  const Field field(size, size, m.pad(), [=](Vec2 p) { return sdCircle(p, c, radius); });
  Canvas canvas(size, size);
  paintTile(canvas, field, m, TileStyle{}, c.y - radius, c.y + radius);
  return canvas.toImage();
}

namespace {
float panelShadow(float shortSide) { return std::max(2.0f, shortSide * 0.02f); }
float panelBorder(float shortSide) { return std::max(3.0f, shortSide * 0.03f); }
}  // namespace

ArtKit::PanelRim ArtKit::panelRim(int width, int height) {
  const float shortSide =
      static_cast<float>(std::min(checkedSide(width, "panel width"), checkedSide(height, "panel height")));
  const float shadow = panelShadow(shortSide);
  const float border = panelBorder(shortSide);
  return {shadow + border, shadow * 0.5f + border, shadow * 1.5f + border};
}

Image ArtKit::panel(int width, int height, int radius) {
  width = checkedSide(width, "panel width");
  height = checkedSide(height, "panel height");
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float shortSide = std::min(w, h);
  const float shadow = panelShadow(shortSide);
  const float r = std::clamp(static_cast<float>(radius), 0.0f, shortSide * 0.5f - shadow);
  const float border = panelBorder(shortSide);
  const Vec2 c{w * 0.5f, h * 0.5f - shadow * 0.5f};
  const Vec2 half{w * 0.5f - shadow, h * 0.5f - shadow};
  const Field field(width, height, 0, [=](Vec2 p) { return sdRoundBox(p, c, half, r); });
  Canvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    const float v = static_cast<float>(y) / h;
    for (int x = 0; x < width; ++x) {
      const float d = field.at(x, y);
      const float below = field.at(x, y - static_cast<int>(shadow));
      canvas.over(x, y, 0.0f, 0.4f * (1.0f - smoothstep(-shadow, shadow, below)));
      if (d > 0.5f) continue;
      const float inner = -d - border;
      // The inside sits a little below the border, so its top edge is shaded.
      const float inside = mix(0.8f, 0.72f, v) * mix(0.85f, 1.0f, smoothstep(0.0f, border * 2.0f, inner));
      float lum = mix(mix(1.0f, 0.9f, v), inside, smoothstep(-0.5f, 0.5f, inner));
      lum = mix(0.45f, lum, smoothstep(0.5f, 1.5f, -d));
      canvas.over(x, y, lum, coverage(d));
    }
  }
  return canvas.toImage();
}

Image ArtKit::particle(int size) {
  size = checkedSide(size, "particle");
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  Canvas canvas(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float r = (Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - c).length() / (s * 0.5f);
      // At r = 1 the bell curve alone would still leave about 5 percent, so the second factor
      // takes it to zero before the picture's edge. The corners lie beyond 1 and stay clear.
      canvas.over(x, y, 1.0f, std::exp(-r * r * 3.0f) * (1.0f - smoothstep(0.8f, 1.0f, r)));
    }
  }
  return canvas.toImage();
}

Image ArtKit::shard(int size) {
  size = checkedSide(size, "shard");
  const float s = static_cast<float>(size);
  const std::array<Vec2, 4> corners{Vec2{s * 0.14f, s * 0.3f}, Vec2{s * 0.86f, s * 0.1f}, Vec2{s * 0.7f, s * 0.84f},
                                    Vec2{s * 0.3f, s * 0.7f}};
  return shapeImage(size, ShapeLook::solid, s * 0.1f, s * 0.84f, [=](Vec2 p) { return sdPolygon(p, corners); });
}

}  // namespace qv
