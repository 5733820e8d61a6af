#include "scenes/PieceArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/SignedDistance.h"

using qv::Image;
using qv::ShapeLook;
using qv::Vec2;
using namespace qv::art;  // the engine's toolkit is this file's vocabulary

Image PieceArt::block(int size, ShapeLook look) {
  size = checkedSide(size, "block");
  const float s = static_cast<float>(size);
  const float inset = s * kInset;
  const Vec2 centre{s * 0.5f, s * 0.5f};
  const Vec2 half{s * 0.5f - inset, s * 0.5f - inset};
  return shapeImage(size, look, inset, s - inset,
                    [=](Vec2 p) { return sdRoundBox(p, centre, half, s * kCornerRadius); });
}

Image PieceArt::triangle(TriangleCorner corner, int size, ShapeLook look) {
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

Image PieceArt::bombGlyph(BombGlyph glyph, int size) {
  size = checkedSide(size, "bomb glyph");
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  if (glyph == BombGlyph::area) {
    // Eight rays around the number, the diagonal ones shorter so they stay inside the rounded corners.
    std::array<std::array<Vec2, 2>, 8> rays{};
    for (std::size_t ray = 0; ray < rays.size(); ++ray) {
      const float angle = static_cast<float>(ray) * kPi * 0.25f;
      const Vec2 dir{std::cos(angle), std::sin(angle)};
      rays[ray] = {c + dir * (s * 0.33f), c + dir * (ray % 2 == 0 ? s * 0.43f : s * 0.4f)};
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

Image PieceArt::laser(LaserGlyph glyph, int size) {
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

Image PieceArt::extraBall(int size) {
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

Image PieceArt::rotator(int size) {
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

qv::Color PieceArt::blockColor(BlockColor color) {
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
  qv::log("PieceArt: unknown block colour ", static_cast<int>(color), ", using white");
  return {};
}

qv::Color PieceArt::backgroundColor() { return {0.067f, 0.09f, 0.18f, 1}; }

qv::Color PieceArt::boardColor() { return {0.1f, 0.13f, 0.25f, 1}; }
