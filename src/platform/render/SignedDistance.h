#pragma once
// Shapes as signed distances in pixels, negative inside, in image coordinates (y grows downward), and the
// shading ramps the painters build on. Everything here runs once per pixel, so it stays inline.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace qv::art {

inline constexpr float kPi = 3.14159265f;

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline float smoothstep(float edge0, float edge1, float x) {
  const float t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}
/// How much of a pixel a shape covers when its edge lies `d` pixels away: the one-pixel anti-aliasing ramp.
inline float coverage(float d) { return clamp01(0.5f - d); }

inline float sdCircle(Vec2 p, Vec2 centre, float radius) { return (p - centre).length() - radius; }

inline float sdRoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  const Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
  const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
  return outside.length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// A capsule: the segment from `a` to `b` thickened by `radius`.
inline float sdSegment(Vec2 p, Vec2 a, Vec2 b, float radius) {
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

/// A star of `points` points, one straight up; `sharpness` from 2 (blunt) to `points` (spiky).
float sdStar(Vec2 p, Vec2 centre, float radius, int points, float sharpness);

/// A triangle with its corners rounded by `radius` and its outer size kept; set up once, measured per pixel.
class RoundTriangle {
 public:
  RoundTriangle(std::array<Vec2, 3> corners, float radius);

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

/// An arrowhead with its tip at `tip`, pointing along `direction` (a unit vector).
RoundTriangle arrowHead(Vec2 tip, Vec2 direction, float length, float halfWidth, float round);

/// A stroke along a circle from angle `from` to `to` (radians, counter-clockwise as seen, 0 pointing right,
/// at most half a turn) with round ends.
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

/// A shape's distances sampled once per pixel (plus a border), so shading can shift and differentiate them.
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

}  // namespace qv::art
