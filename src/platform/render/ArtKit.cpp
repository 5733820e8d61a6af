#include "platform/render/ArtKit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace qv {
namespace {

constexpr float kPi = 3.14159265f;
// Light falls from the upper left (image y grows downward).
constexpr Vec2 kLight{-0.4472136f, -0.8944272f};
constexpr int kMaxArtSide = 4096;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float mix(float a, float b, float t) { return a + (b - a) * t; }
float smoothstep(float edge0, float edge1, float x) {
  const float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}
// How much of a pixel a shape covers when its edge lies `d` pixels away: the one-pixel anti-aliasing ramp.
float coverage(float d) { return clamp01(0.5f - d); }

// Signed distances in pixels, negative inside, in image coordinates.

float sdCircle(Vec2 p, Vec2 centre, float radius) { return (p - centre).length() - radius; }

float sdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float sdSegment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float h = clamp01(dot(pa, ba) / dot(ba, ba));
  return (pa - ba * h).length() - radius;
}

template <std::size_t N>
float sdPolygon(Vec2 p, const std::array<Vec2, N>& v) {
  float d = dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  for (std::size_t i = 0, j = N - 1; i < N; j = i, ++i) {
    const Vec2 e = v[j] - v[i];
    const Vec2 w = p - v[i];
    const Vec2 b = w - e * clamp01(dot(w, e) / dot(e, e));
    d = std::min(d, dot(b, b));
    const bool c1 = p.y >= v[i].y;
    const bool c2 = p.y < v[j].y;
    const bool c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

// A triangle with its corners rounded by `radius` and its outer size kept; set up once, measured per pixel.
class RoundTriangle {
 public:
  RoundTriangle(std::array<Vec2, 3> corners, float radius) : radius_(radius) {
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

  float distance(Vec2 p) const {
    float nearest = 1e30f;
    float side = 1e30f;
    for (std::size_t i = 0; i < 3; ++i) {
      const Vec2 v = p - corner_[i];
      const Vec2 toEdge = v - edge_[i] * clamp01(dot(v, edge_[i]) * inverseLength2_[i]);
      nearest = std::min(nearest, dot(toEdge, toEdge));
      side = std::min(side, winding_ * (v.x * edge_[i].y - v.y * edge_[i].x));
    }
    return (side > 0 ? -std::sqrt(nearest) : std::sqrt(nearest)) - radius_;
  }

 private:
  std::array<Vec2, 3> corner_{};
  std::array<Vec2, 3> edge_{};
  std::array<float, 3> inverseLength2_{};
  float winding_ = 1;
  float radius_;
};

// A star of `points` points, one straight up; `sharpness` from 2 (blunt) to `points` (spiky).
float sdStar(Vec2 p, Vec2 centre, float radius, int points, float sharpness) {
  const Vec2 q0{p.x - centre.x, centre.y - p.y};
  const float an = kPi / static_cast<float>(points);
  const float en = kPi / sharpness;
  const Vec2 acs{std::cos(an), std::sin(an)};
  const Vec2 ecs{std::cos(en), std::sin(en)};
  float bn = std::fmod(std::atan2(q0.x, q0.y), 2.0f * an);
  if (bn < 0) bn += 2.0f * an;
  bn -= an;
  const float len = q0.length();
  Vec2 q{len * std::cos(bn), len * std::abs(std::sin(bn))};
  q -= acs * radius;
  q += ecs * std::clamp(-dot(q, ecs), 0.0f, radius * acs.y / ecs.y);
  return q.length() * (q.x > 0 ? 1.0f : -1.0f);
}

// A stroke along a circle from angle `from` to `to` (radians, counter-clockwise as seen, 0 pointing right,
// at most half a turn) with round ends.
class Arc {
 public:
  Arc(Vec2 centre, float radius, float from, float to, float halfWidth)
      : centre_(centre),
        radius_(radius),
        halfWidth_(halfWidth),
        start_{std::cos(from), std::sin(from)},
        end_{std::cos(to), std::sin(to)} {}

  float distance(Vec2 p) const {
    const Vec2 q{p.x - centre_.x, centre_.y - p.y};
    const bool within = start_.x * q.y - start_.y * q.x >= 0 && q.x * end_.y - q.y * end_.x >= 0;
    if (within) return std::abs(q.length() - radius_) - halfWidth_;
    return std::min((q - start_ * radius_).length(), (q - end_ * radius_).length()) - halfWidth_;
  }

 private:
  Vec2 centre_;
  float radius_;
  float halfWidth_;
  Vec2 start_;
  Vec2 end_;
};

// A shape's distances sampled once per pixel (plus a border), so shading can shift and differentiate them.
class Field {
 public:
  template <class Sdf>
  Field(int width, int height, int pad, Sdf sdf) : width_(width), height_(height), pad_(pad), stride_(width + 2 * pad) {
    values_.resize(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height + 2 * pad));
    for (int y = -pad; y < height + pad; ++y) {
      for (int x = -pad; x < width + pad; ++x) {
        values_[index(x, y)] = sdf(Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      }
    }
  }

  /// The distance at pixel (x, y); pixels beyond the border repeat the border.
  float at(int x, int y) const {
    return values_[index(std::clamp(x, -pad_, width_ + pad_ - 1), std::clamp(y, -pad_, height_ + pad_ - 1))];
  }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y + pad_) * static_cast<std::size_t>(stride_) + static_cast<std::size_t>(x + pad_);
  }

  int width_;
  int height_;
  int pad_;
  int stride_;
  std::vector<float> values_;
};

// Greyscale with straight alpha; layers are laid over one another.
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
    const std::size_t i = static_cast<std::size_t>(y * width_ + x);
    const float below = alpha_[i] * (1.0f - alpha);
    const float out = alpha + below;
    lum_[i] = (lum * alpha + lum_[i] * below) / out;
    alpha_[i] = out;
  }

  // Darkens what is already there, keeping its alpha.
  void darken(int x, int y, float lum, float amount) {
    const std::size_t i = static_cast<std::size_t>(y * width_ + x);
    lum_[i] = mix(lum_[i], lum, amount);
  }

  Image toImage() const {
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

 private:
  int width_;
  int height_;
  std::vector<float> lum_;
  std::vector<float> alpha_;
};

// Falls to zero at the picture's edges, so a glow never ends in a visible square.
float fadeAtBorder(const Canvas& canvas, int x, int y, float width) {
  const int nearest = std::min({x, y, canvas.width() - 1 - x, canvas.height() - 1 - y});
  return smoothstep(0.0f, width, static_cast<float>(nearest));
}

// How a bevelled tile is lit; the pixel measures follow from the picture size.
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

  explicit TileMetrics(float size)
      : lip(std::max(1, static_cast<int>(std::lround(size * 0.05f)))),
        shadowOffset(std::max(1, static_cast<int>(std::lround(size * 0.022f)))),
        shadowBlur(std::max(1.0f, size * 0.02f)),
        bevel(std::max(1.5f, size * 0.075f)),
        outline(std::max(1.0f, size * 0.011f)) {}

  int pad() const { return std::max(lip, shadowOffset) + 2; }
};

// A solid piece: a soft shadow, a face lit from the upper left with a bevelled rim, a darker lip along
// the bottom that gives it thickness, and a thin outline. `top` and `bottom` bound the face gradient.
void paintTile(Canvas& canvas, const Field& field, const TileMetrics& m, const TileStyle& style, float top,
               float bottom) {
  const auto face = [&](int x, int y) { return std::max(field.at(x, y), field.at(x, y + m.lip)); };
  for (int y = 0; y < canvas.height(); ++y) {
    const float v = clamp01((static_cast<float>(y) + 0.5f - top) / (bottom - top));
    for (int x = 0; x < canvas.width(); ++x) {
      const float shadow = field.at(x, y - m.shadowOffset);
      canvas.over(x, y, 0.0f, style.shadowAlpha * (1.0f - smoothstep(-m.shadowBlur, m.shadowBlur, shadow)));
      const float d = field.at(x, y);
      if (d > 0.5f) continue;
      const float dFace = face(x, y);
      const Vec2 normal = Vec2{face(x + 1, y) - face(x - 1, y), face(x, y + 1) - face(x, y - 1)}.normalized();
      const float rim = 1.0f - smoothstep(0.0f, m.bevel, -dFace);
      const float faceLum = mix(style.faceTop, style.faceBottom, v) + rim * dot(normal, kLight) * style.bevelGain;
      // A thin sheen just inside the lit rim.
      const float sheen = (1.0f - smoothstep(0.0f, m.outline * 1.5f, std::abs(-dFace - m.outline * 2.0f))) *
                          std::max(0.0f, dot(normal, kLight));
      float lum = mix(style.lip, mix(faceLum, 1.0f, sheen * style.sheen), coverage(dFace));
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
      if (d > 0) canvas.over(x, y, 1.0f, glowAlpha * std::exp(-d / glow) * fadeAtBorder(canvas, x, y, glow));
      const float lum = mix(0.78f, 1.0f, smoothstep(0.0f, core, -d));
      canvas.over(x, y, lum, coverage(d));
    }
  }
}

// The hit flash: a bright stroke just inside the outline, glowing outward.
void paintFlash(Canvas& canvas, const Field& field, float size) {
  const float stroke = std::max(2.0f, size * 0.05f);
  const float glow = size * 0.025f;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const float d = field.at(x, y);
      const float band = coverage(std::abs(d + stroke * 0.5f) - stroke * 0.5f);
      const float outside = d > 0 ? 0.5f * std::exp(-d / glow) * fadeAtBorder(canvas, x, y, glow) : 0.0f;
      const float inside = d < 0 ? 0.12f : 0.0f;
      canvas.over(x, y, 1.0f, std::max({band, outside, inside}));
    }
  }
}

// Picture sizes from callers are clamped to something drawable.
int checkedSide(int side, const char* what) {
  if (side >= 1 && side <= kMaxArtSide) return side;
  const int fixed = std::clamp(side, 1, kMaxArtSide);
  log("ArtKit: ", what, " size ", side, " out of range, using ", fixed);
  return fixed;
}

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

Image glyphImage(int size, auto sdf) {
  const Field field(size, size, 2 + size / 32, sdf);
  Canvas canvas(size, size);
  paintGlyph(canvas, field, static_cast<float>(size));
  return canvas.toImage();
}

Image glowImage(int size, auto sdf) {
  const Field field(size, size, 2, sdf);
  Canvas canvas(size, size);
  paintGlow(canvas, field, static_cast<float>(size), 0.45f);
  return canvas.toImage();
}

// An arrowhead with its tip at `tip`, pointing along `direction` (a unit vector).
RoundTriangle arrowHead(Vec2 tip, Vec2 direction, float length, float halfWidth, float round) {
  const Vec2 side{-direction.y, direction.x};
  const Vec2 base = tip - direction * length;
  return RoundTriangle({tip, base + side * halfWidth, base - side * halfWidth}, round);
}

}  // namespace

Image ArtKit::block(int size, ShapeLook look) {
  size = checkedSide(size, "block");
  const float s = static_cast<float>(size);
  const float inset = s * kInset;
  const Vec2 centre{s * 0.5f, s * 0.5f};
  const Vec2 half{s * 0.5f - inset, s * 0.5f - inset};
  return shapeImage(size, look, inset, s - inset,
                    [=](Vec2 p) { return sdRoundBox(p, centre, half, s * kCornerRadius); });
}

Image ArtKit::triangle(TriangleCorner corner, int size, ShapeLook look) {
  size = checkedSide(size, "triangle");
  const float s = static_cast<float>(size);
  const float lo = s * kInset;
  const float hi = s - lo;
  const bool left = corner == TriangleCorner::bottomLeft || corner == TriangleCorner::topLeft;
  const bool bottom = corner == TriangleCorner::bottomLeft || corner == TriangleCorner::bottomRight;
  const Vec2 right{left ? lo : hi, bottom ? hi : lo};
  const RoundTriangle shape({right, Vec2{left ? hi : lo, right.y}, Vec2{right.x, bottom ? lo : hi}},
                            s * kTriangleRadius);
  return shapeImage(size, look, lo, hi, [&](Vec2 p) { return shape.distance(p); });
}

Image ArtKit::ball(int size) {
  size = checkedSide(size, "ball");
  const float s = static_cast<float>(size);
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
      const float nz = std::sqrt(std::max(0.0f, 1.0f - dot(q, q)));
      const float diffuse = std::max(0.0f, q.x * -0.45f + q.y * -0.55f + nz * 0.7f);
      float lum = 0.58f + 0.42f * diffuse;
      lum = mix(lum, 1.0f, 1.0f - smoothstep(0.0f, 0.26f * radius, (p - spot).length()));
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
  const Field field(size, size, m.pad(), [=](Vec2 p) { return sdStar(p, centre, s * 0.47f - round, 5, 3.0f) - round; });
  TileStyle style;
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
  const Arc shackle({cx, shackleY}, shackleR, 0.0f, kPi, bar);
  const Field lock(size, size, m.pad(), [&](Vec2 p) {
    const float body = sdRoundBox(p, {cx, s * 0.66f}, {s * 0.32f, s * 0.25f}, s * 0.08f);
    const float arc = shackle.distance(p);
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
    for (int x = 0; x < size; ++x) canvas.darken(x, y, 0.25f, coverage(keyhole.at(x, y)));
  }
  return canvas.toImage();
}

Image ArtKit::bombGlyph(BombGlyph glyph, int size) {
  size = checkedSide(size, "bomb glyph");
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  if (glyph == BombGlyph::area) {
    // Eight rays around the number, the diagonal ones shorter so they stay inside the rounded corners.
    std::array<std::array<Vec2, 2>, 8> rays{};
    for (std::size_t ray = 0; ray < rays.size(); ++ray) {
      const float angle = static_cast<float>(ray) * kPi * 0.25f;
      const Vec2 dir{std::cos(angle), std::sin(angle)};
      rays[ray] = {c + dir * (s * 0.3f), c + dir * (ray % 2 == 0 ? s * 0.41f : s * 0.38f)};
    }
    return glyphImage(size, [&](Vec2 p) {
      float d = 1e30f;
      for (const auto& ray : rays) d = std::min(d, sdSegment(p, ray[0], ray[1], s * 0.032f));
      return d;
    });
  }
  // Arrowheads at the edges pointing outward, along the row, the column or both.
  std::vector<RoundTriangle> heads;
  const auto addArrows = [&](Vec2 axis) {
    for (const Vec2 dir : {axis, axis * -1.0f}) {
      heads.push_back(arrowHead(c + dir * (s * 0.43f), dir, s * 0.125f, s * 0.1f, s * 0.012f));
    }
  };
  if (glyph != BombGlyph::column) addArrows({1, 0});
  if (glyph != BombGlyph::row) addArrows({0, 1});
  return glyphImage(size, [&](Vec2 p) {
    float d = 1e30f;
    for (const RoundTriangle& head : heads) d = std::min(d, head.distance(p));
    return d;
  });
}

Image ArtKit::laser(LaserGlyph glyph, int size) {
  size = checkedSide(size, "laser");
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  const bool row = glyph != LaserGlyph::column;
  const bool column = glyph != LaserGlyph::row;
  // A slim spindle along each firing direction, behind a lit orb.
  const auto spindle = [=](Vec2 p, bool horizontal) {
    const Vec2 q = horizontal ? p : Vec2{p.y, p.x};
    const std::array<Vec2, 4> corners{Vec2{s * 0.05f, c.y}, Vec2{c.x, c.y - s * 0.1f}, Vec2{s * 0.95f, c.y},
                                      Vec2{c.x, c.y + s * 0.1f}};
    return sdPolygon(q, corners);
  };
  const Field beams(size, size, 2,
                    [=](Vec2 p) { return std::min(row ? spindle(p, true) : 1e9f, column ? spindle(p, false) : 1e9f); });
  const Field ring(size, size, 2, [=](Vec2 p) { return std::abs(sdCircle(p, c, s * 0.27f)) - s * 0.035f; });
  Canvas canvas(size, size);
  paintGlow(canvas, beams, s, 0.5f);
  paintGlow(canvas, ring, s, 0.3f);
  const float orb = s * 0.17f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float d = sdCircle(p, c, orb);
      const float lum = mix(1.0f, 0.7f, smoothstep(-orb, 0.0f, d + (p - c).y * 0.3f));
      canvas.over(x, y, lum, coverage(d));
    }
  }
  return canvas.toImage();
}

Image ArtKit::extraBall(int size) {
  size = checkedSide(size, "extra ball");
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  const float bar = s * 0.04f;
  const float arm = s * 0.15f;
  return glowImage(size, [=](Vec2 p) {
    const float ring = std::abs(sdCircle(p, c, s * 0.34f)) - bar;
    const float plus = std::min(sdSegment(p, c - Vec2{arm, 0}, c + Vec2{arm, 0}, bar),
                                sdSegment(p, c - Vec2{0, arm}, c + Vec2{0, arm}, bar));
    return std::min(ring, plus);
  });
}

Image ArtKit::rotator(int size) {
  size = checkedSide(size, "rotator");
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  const float radius = s * 0.3f;
  const float span = kPi * 0.42f;
  std::vector<Arc> arcs;
  std::vector<RoundTriangle> heads;
  for (int arm = 0; arm < 3; ++arm) {
    const float from = static_cast<float>(arm) * kPi * 2.0f / 3.0f;
    const float to = from + span;
    arcs.emplace_back(c, radius, from, to, s * 0.038f);
    // The head points along the turn, counter-clockwise as seen (image y grows downward).
    const Vec2 end{c.x + radius * std::cos(to), c.y - radius * std::sin(to)};
    const Vec2 along{-std::sin(to), -std::cos(to)};
    heads.push_back(arrowHead(end + along * (s * 0.1f), along, s * 0.13f, s * 0.09f, s * 0.01f));
  }
  return glowImage(size, [&](Vec2 p) {
    float d = sdCircle(p, c, s * 0.07f);
    for (std::size_t arm = 0; arm < arcs.size(); ++arm) {
      d = std::min({d, arcs[arm].distance(p), heads[arm].distance(p)});
    }
    return d;
  });
}

Image ArtKit::beam(int width, int height) {
  width = checkedSide(width, "beam width");
  height = checkedSide(height, "beam height");
  Canvas canvas(width, height);
  for (int y = 0; y < height; ++y) {
    const float u = std::abs((static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f);
    const float core = 1.0f - smoothstep(0.12f, 0.32f, u);
    const float glow = std::exp(-u * u * 7.0f) * (1.0f - smoothstep(0.85f, 1.0f, u));
    const float alpha = std::max(core, 0.75f * glow);
    const float lum = mix(0.8f, 1.0f, core);
    for (int x = 0; x < width; ++x) canvas.over(x, y, lum, alpha);
  }
  return canvas.toImage();
}

Image ArtKit::roundButton(int size) {
  size = checkedSide(size, "button");
  const float s = static_cast<float>(size);
  const TileMetrics m(s);
  const Vec2 c{s * 0.5f, s * 0.5f - m.shadowOffset * 0.5f};
  const float radius = s * 0.5f - m.shadowOffset - m.shadowBlur;
  const Field field(size, size, m.pad(), [=](Vec2 p) { return sdCircle(p, c, radius); });
  Canvas canvas(size, size);
  paintTile(canvas, field, m, TileStyle{}, c.y - radius, c.y + radius);
  return canvas.toImage();
}

Image ArtKit::panel(int width, int height, int radius) {
  width = checkedSide(width, "panel width");
  height = checkedSide(height, "panel height");
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float shortSide = std::min(w, h);
  const float shadow = std::max(2.0f, shortSide * 0.02f);
  const float r = std::clamp(static_cast<float>(radius), 0.0f, shortSide * 0.5f - shadow);
  const float border = std::max(3.0f, shortSide * 0.03f);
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

Color ArtKit::blockColor(BlockColor color) {
  switch (color) {
    case BlockColor::red: return {0.95f, 0.27f, 0.35f, 1};
    case BlockColor::blue: return {0.24f, 0.55f, 1.0f, 1};
    case BlockColor::green: return {0.2f, 0.78f, 0.42f, 1};
    case BlockColor::purple: return {0.62f, 0.37f, 0.97f, 1};
    case BlockColor::orange: return {1.0f, 0.54f, 0.17f, 1};
    case BlockColor::pink: return {1.0f, 0.38f, 0.67f, 1};
    case BlockColor::lightYellow: return {0.95f, 0.86f, 0.38f, 1};
    case BlockColor::yellow: return {1.0f, 0.74f, 0.05f, 1};
  }
  log("ArtKit: unknown block colour ", static_cast<int>(color), ", using white");
  return {};
}

Color ArtKit::backgroundColor() { return {0.067f, 0.09f, 0.18f, 1}; }

Color ArtKit::boardColor() { return {0.1f, 0.13f, 0.25f, 1}; }

}  // namespace qv
