#include "platform/render/TextureStore.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

TextureStore::~TextureStore() { detach(); }

TextureHandle TextureStore::add(Image image) {
  if (image.empty()) {
    log("TextureStore: refused an empty picture");
    return {};
  }
  return add(std::make_shared<const Image>(std::move(image)));
}

TextureHandle TextureStore::add(std::shared_ptr<const Image> image) {
  if (!image || image->empty()) {
    log("TextureStore: refused an empty picture");
    return {};
  }
  const TextureHandle texture = newSlot();
  Slot& s = slots_[static_cast<std::size_t>(texture.id)];
  s.width = image->width();
  s.height = image->height();
  s.image = std::move(image);
  return texture;
}

TextureHandle TextureStore::addPainted(int width, int height, std::function<Image()> paint) {
  if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide || !paint) {
    log("TextureStore: refused a ", width, "x", height, " picture to paint");
    return {};
  }
  const TextureHandle texture = newSlot();
  Slot& s = slots_[static_cast<std::size_t>(texture.id)];
  s.width = width;
  s.height = height;
  s.paint = std::move(paint);
  return texture;
}

TextureHandle TextureStore::newSlot() {
  int id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<int>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[static_cast<std::size_t>(id)];
  s.stale = true;
  s.live = true;
  s.version = ++changes_;
  return {id};
}

void TextureStore::paintNow(Slot& s) {
  if (!s.paint) return;
  Image image = std::exchange(s.paint, nullptr)();
  if (image.width() != s.width || image.height() != s.height) {
    log("TextureStore: a painting came out ", image.width(), "x", image.height(), " instead of ", s.width, "x",
        s.height, "; it is not drawn");
    image = Image(s.width, s.height);
  }
  s.image = std::make_shared<const Image>(std::move(image));
}

void TextureStore::update(TextureHandle texture, Image image) {
  Slot* s = slot(texture);
  if (!s) {
    log("TextureStore: update of unknown texture ", texture.id);
    return;
  }
  if (image.empty()) {
    log("TextureStore: refused an empty picture for texture ", texture.id);
    return;
  }
  if (s->uploaded && (image.width() != s->width || image.height() != s->height)) {
    SDL_DestroyTexture(s->uploaded);
    s->uploaded = nullptr;
  }
  s->width = image.width();
  s->height = image.height();
  s->image = std::make_shared<const Image>(std::move(image));
  s->paint = nullptr;
  s->stale = true;
  s->version = ++changes_;
}

void TextureStore::changed(TextureHandle texture) {
  Slot* s = slot(texture);
  if (!s) return;
  s->stale = true;
  s->version = ++changes_;
}

void TextureStore::release(TextureHandle texture) {
  Slot* s = slot(texture);
  if (!s) return;
  s->released = true;
  released_.push_back(texture.id);
}

void TextureStore::collectReleased() {
  for (const int id : released_) {
    Slot& s = slots_[static_cast<std::size_t>(id)];
    if (s.uploaded) SDL_DestroyTexture(s.uploaded);
    s = Slot{};
    free_.push_back(id);
  }
  released_.clear();
}

bool TextureStore::contains(TextureHandle texture) const { return slot(texture) != nullptr; }

const Image& TextureStore::image(TextureHandle texture) const {
  static const Image none;
  if (!drawable(texture)) return none;
  Slot& s = slots_[static_cast<std::size_t>(texture.id)];
  paintNow(s);
  return s.image ? *s.image : none;
}

bool TextureStore::opaque(TextureHandle texture, UvRect uv) const {
  const Image& picture = image(texture);
  if (picture.empty()) return false;
  // The texel under a coordinate, widened by one on each side and kept inside the picture.
  const auto texel = [](float at, int size, int widen) {
    return std::clamp(static_cast<int>(std::floor(at * static_cast<float>(size))) + widen, 0, size - 1);
  };
  const int x0 = texel(uv.u0, picture.width(), -1), x1 = texel(uv.u1, picture.width(), 1);
  const int y0 = texel(uv.v0, picture.height(), -1), y1 = texel(uv.v1, picture.height(), 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (picture.at(x, y).a != 255) return false;
    }
  }
  return true;
}

bool TextureStore::whiteTexel(TextureHandle texture, Vec2& uv) const {
  const Slot* found = drawable(texture);
  if (!found || !found->image) return false;
  Slot& s = slots_[static_cast<std::size_t>(texture.id)];
  if (s.whiteLookedAt != s.version) {
    s.whiteLookedAt = s.version;
    s.hasWhite = false;
    const Image& picture = *s.image;
    const auto white = [&picture](int x, int y) {
      const Rgba8 p = picture.pixels()[static_cast<std::ptrdiff_t>(y) * picture.width() + x];
      return p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255;
    };
    for (int y = 1; y + 1 < picture.height() && !s.hasWhite; ++y) {
      for (int x = 1; x + 1 < picture.width(); ++x) {
        if (!white(x, y)) continue;
        bool around = true;
        for (int k = 0; k < 9 && around; ++k) around = white(x - 1 + k % 3, y - 1 + k / 3);
        if (!around) continue;
        s.hasWhite = true;
        s.white = {(static_cast<float>(x) + 0.5f) / static_cast<float>(picture.width()),
                   (static_cast<float>(y) + 0.5f) / static_cast<float>(picture.height())};
        break;
      }
    }
  }
  uv = s.white;
  return s.hasWhite;
}

bool TextureStore::painted(TextureHandle texture) const {
  const Slot* s = drawable(texture);
  return s && s->image;
}

std::uint64_t TextureStore::version(TextureHandle texture) const {
  const Slot* s = drawable(texture);
  return s ? s->version : 0;
}

Sprite TextureStore::sprite(TextureHandle texture) const {
  const Slot* s = drawable(texture);
  if (!s) return {};
  return {texture, {0, 0, 1, 1}, s->width, s->height};
}

Sprite TextureStore::sprite(TextureHandle texture, const Atlas& atlas, int id) {
  const PixelRect r = atlas.rect(id);
  if (r.w == 0 || r.h == 0) return {};
  return {texture, atlas.uv(id), r.w, r.h};
}

void TextureStore::attach(SDL_Renderer* renderer) {
  // Attaching the same renderer again keeps what is already uploaded.
  if (renderer == renderer_) return;
  detach();
  renderer_ = renderer;
}

void TextureStore::detach() {
  for (Slot& s : slots_) {
    if (s.uploaded) SDL_DestroyTexture(s.uploaded);
    s.uploaded = nullptr;
    // Marking the slot stale makes texture() upload it again, and also gives a picture whose
    // texture could not be made another try.
    s.stale = true;
  }
  renderer_ = nullptr;
}

SDL_Texture* TextureStore::texture(TextureHandle texture) {
  Slot* s = const_cast<Slot*>(drawable(texture));
  if (!s || !renderer_) return nullptr;
  if (s->stale && !upload(*s)) return nullptr;
  return s->uploaded;
}

TextureStore::Slot* TextureStore::slot(TextureHandle texture) {
  return const_cast<Slot*>(static_cast<const TextureStore*>(this)->slot(texture));
}

const TextureStore::Slot* TextureStore::slot(TextureHandle texture) const {
  const Slot* s = drawable(texture);
  return s && !s->released ? s : nullptr;
}

const TextureStore::Slot* TextureStore::drawable(TextureHandle texture) const {
  if (texture.id < 0 || texture.id >= static_cast<int>(slots_.size())) return nullptr;
  const Slot& s = slots_[static_cast<std::size_t>(texture.id)];
  return s.live ? &s : nullptr;
}

bool TextureStore::upload(Slot& s) {
  paintNow(s);
  if (!s.uploaded) {
    s.uploaded = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s.width, s.height);
    if (!s.uploaded) {
      log("TextureStore: cannot make a ", s.width, "x", s.height, " texture: ", SDL_GetError());
      s.stale = false;  // don't retry every frame
      return false;
    }
    SDL_SetTextureBlendMode(s.uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(s.uploaded, SDL_ScaleModeLinear);
  }
  SDL_UpdateTexture(s.uploaded, nullptr, s.image->pixels(), s.image->pitch());
  s.stale = false;
  ++uploads_;
  return true;
}

}  // namespace qv
