#include "scenes/MenuArt.h"

#include "platform/core/Engine.h"
#include "platform/render/ArtKit.h"
#include "platform/render/Atlas.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureStore.h"

#include <algorithm>
#include <memory>

namespace {

using qv::Image;

constexpr int kWidth = 192;
constexpr int kHeight = 96;
constexpr int kKnobInset = 8;

// `top`, tinted, laid over `base` with its top-left corner at (x, y).
void over(Image& base, const Image& top, int x, int y, qv::Color tint) {
  for (int ty = 0; ty < top.height(); ++ty) {
    for (int tx = 0; tx < top.width(); ++tx) {
      const qv::Rgba8 s = top.at(tx, ty);
      // Clear pixels leave the base alone. With the tint alpha of 1 that both calls here pass, the
      // skip also keeps outA above zero for the division in mix.
      if (s.a == 0) continue;
      qv::Rgba8& d = base.at(x + tx, y + ty);
      const float a = s.a / 255.0f * tint.a, da = d.a / 255.0f;
      const float outA = a + da * (1 - a);
      const auto mix = [&](std::uint8_t sc, float t, std::uint8_t dc) {
        return static_cast<std::uint8_t>(std::clamp((sc * t * a + dc * da * (1 - a)) / outA, 0.0f, 255.0f));
      };
      d = {mix(s.r, tint.r, d.r), mix(s.g, tint.g, d.g), mix(s.b, tint.b, d.b),
           static_cast<std::uint8_t>(std::clamp(outA * 255.0f, 0.0f, 255.0f))};
    }
  }
}

Image switchPicture(bool on) {
  Image picture(kWidth, kHeight);
  const qv::Color track = on ? qv::Color{0.3f, 0.82f, 0.42f, 1} : qv::Color{0.36f, 0.39f, 0.52f, 1};
  over(picture, qv::ArtKit::panel(kWidth, kHeight, kHeight / 2), 0, 0, track);
  const int knob = kHeight - 2 * kKnobInset;
  over(picture, qv::ArtKit::roundButton(knob), on ? kWidth - kHeight + kKnobInset : kKnobInset, kKnobInset,
       {1, 1, 1, 1});
  return picture;
}

}  // namespace

MenuArt::MenuArt(qv::TextureStore& textures) {
  qv::Atlas atlas;
  const int on = atlas.add(switchPicture(true));
  const int off = atlas.add(switchPicture(false));
  atlas.pack(512);
  const qv::TextureHandle texture = textures.add(atlas.image());
  switchOn_ = qv::TextureStore::sprite(texture, atlas, on);
  switchOff_ = qv::TextureStore::sprite(texture, atlas, off);
}

const MenuArt* MenuArt::of(qv::Engine& e) {
  if (const MenuArt* art = e.system<MenuArt>()) return art;
  auto* render = e.system<qv::RenderSystem>();
  if (!render) return nullptr;
  return &e.addSystem(std::make_unique<MenuArt>(render->textures()));
}
