#include "scenes/MapArt.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/ArtKit.h"
#include "platform/render/Atlas.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureStore.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

using qv::Image;
using qv::Vec2;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Rises from 0 at `a` to 1 at `b` with a flat slope at both ends, and is 0.5 halfway. `a` and `b`
// must differ, or the division is by zero.
float smoothstep(float a, float b, float x) {
  const float t = clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}
// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and anything above 1 gives
// 255.
std::uint8_t byte(float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); }

// A white picture whose alpha at each pixel centre (x, y in pixels, y down) is `alpha(p)`; `lum(p)` shades it.
template <class Alpha, class Lum>
Image paint(int size, Alpha alpha, Lum lum) {
  Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const std::uint8_t l = byte(lum(p));
      image.at(x, y) = {l, l, l, byte(alpha(p))};
    }
  }
  return image;
}

// Distance from `p` to the nearest point of the segment. `h` is how far along the segment that
// point lies; clamping it to 0..1 makes the ends round. `a` and `b` must not coincide, as their
// squared distance is the divisor.
float sdSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float h = clamp01(qv::dot(pa, ba) / qv::dot(ba, ba));
  return (pa - ba * h).length();
}

Image dotImage(int size) {
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  const float r = s * 0.42f;
  return paint(
      size, [=](Vec2 p) { return clamp01(r - (p - c).length() + 0.5f); },
      // Lit from the upper left, darker at the rim.
      [=](Vec2 p) {
        return 1.0f - 0.25f * smoothstep(r * 0.4f, r, (p - c + Vec2{s * 0.1f, s * 0.1f}).length());
      });
}

Image glowImage(int size) {
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  const float ring = s * 0.36f;
  // Half the ring's thickness, since it is compared with the distance to either side of the ring's
  // middle line.
  const float width = s * 0.028f;
  return paint(
      size,
      [=](Vec2 p) {
        const float d = std::fabs((p - c).length() - ring);
        const float core = clamp01(width - d + 0.5f);
        // The exponential alone never reaches 0 and would leave a faint square edge. The last
        // factor fades it out between 0.44 and 0.5 of the size, so it is gone where the circle
        // meets the picture's sides.
        const float halo = 0.55f * std::exp(-d / (s * 0.05f)) * (1 - smoothstep(s * 0.44f, s * 0.5f, (p - c).length()));
        return std::max(core, halo);
      },
      [](Vec2) { return 1.0f; });
}

Image arrowImage(int size) {
  const float s = static_cast<float>(size);
  const float bar = s * 0.07f;
  const Vec2 tip{s * 0.24f, s * 0.5f};
  // Signed distance to the arrow, negative inside: the nearest of three segments that share the
  // left tip, less the half thickness `bar`.
  const auto shape = [=](Vec2 p) {
    const float shaft = sdSegment(p, tip, {s * 0.76f, s * 0.5f});
    const float upper = sdSegment(p, tip, {s * 0.46f, s * 0.28f});
    const float lower = sdSegment(p, tip, {s * 0.46f, s * 0.72f});
    return std::min({shaft, upper, lower}) - bar;
  };
  // A dark rim around the white arrow, at most 0.35 opaque and 4.8 pixels wide at size 96. The
  // brightness switches to black at distance 0.5, exactly where the arrow's own alpha reaches 0,
  // so its smoothed edge stays white.
  const float halo = s * 0.05f;
  return paint(
      size, [=](Vec2 p) { return std::max(clamp01(0.5f - shape(p)), 0.35f * (1 - smoothstep(0, halo, shape(p)))); },
      [=](Vec2 p) { return shape(p) <= 0.5f ? 1.0f : 0.0f; });
}

Image sparkleImage(int size) {
  const float s = static_cast<float>(size);
  const Vec2 c{s * 0.5f, s * 0.5f};
  return paint(
      size,
      [=](Vec2 p) {
        // Distances from the centre as fractions of half the size. The factor 9 below ends each
        // ray's width at 1/9 of that, about 2.7 pixels either side at size 48.
        const Vec2 q{std::fabs(p.x - c.x) / (s * 0.5f), std::fabs(p.y - c.y) / (s * 0.5f)};
        // Two thin crossing rays and a soft core.
        const float rays = std::max(clamp01(1 - q.x) * clamp01(1 - q.y * 9), clamp01(1 - q.y) * clamp01(1 - q.x * 9));
        const float core = std::exp(-(q.x * q.x + q.y * q.y) * 18);
        return clamp01(std::max(rays, core));
      },
      [](Vec2) { return 1.0f; });
}

Image skyImage(int width, int height) {
  Image image(width, height);
  // Deep violet at the top to a calm blue at the bottom.
  const qv::Color top{0.13f, 0.1f, 0.3f, 1};
  const qv::Color bottom{0.09f, 0.27f, 0.45f, 1};
  for (int y = 0; y < height; ++y) {
    // Dividing by height - 1 makes the last row exactly the bottom colour; the height must be at
    // least 2. Each row is a single colour, so a narrow picture can be stretched sideways without
    // loss.
    const float t = smoothstep(0, 1, static_cast<float>(y) / static_cast<float>(height - 1));
    const qv::Rgba8 pixel{byte(top.r + (bottom.r - top.r) * t), byte(top.g + (bottom.g - top.g) * t),
                          byte(top.b + (bottom.b - top.b) * t), 255};
    for (int x = 0; x < width; ++x) image.at(x, y) = pixel;
  }
  return image;
}

}  // namespace

MapArt::MapArt(qv::TextureStore& textures) {
  qv::Atlas atlas;
  std::vector<std::pair<int, qv::Sprite*>> wanted;
  // Remembers which atlas id belongs to which member. The sprites can be set only after packing,
  // when each picture has its place, so the loop at the end fills them through these pointers.
  auto add = [&](Image image, qv::Sprite& sprite) { wanted.emplace_back(atlas.add(std::move(image)), &sprite); };
  add(dotImage(32), dot_);
  add(glowImage(256), glow_);
  add(qv::ArtKit::roundButton(128), disc_);
  add(qv::ArtKit::star(64, true), starOn_);
  add(qv::ArtKit::star(64, false), starOff_);
  add(qv::ArtKit::padlock(64), padlock_);
  add(arrowImage(96), arrow_);
  add(sparkleImage(48), sparkle_);
  add(skyImage(8, 256), sky_);
  atlas.pack(1024);
  const qv::TextureHandle texture = textures.add(atlas.image());
  for (auto& [id, sprite] : wanted) *sprite = qv::TextureStore::sprite(texture, atlas, id);
}

// Returns null when there is no render system, and remembers nothing in that case, so a later call
// can still succeed. The engine owns the created object; callers only borrow the pointer.
const MapArt* MapArt::of(qv::Engine& e) {
  if (const MapArt* art = e.system<MapArt>()) return art;
  auto* render = e.system<qv::RenderSystem>();
  if (!render) return nullptr;
  return &e.addSystem(std::make_unique<MapArt>(render->textures()));
}
