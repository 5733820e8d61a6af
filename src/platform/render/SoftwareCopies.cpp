#include "platform/render/SoftwareCopies.h"

#include "platform/core/Log.h"
#include "platform/render/TextureStore.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// A copy not drawn for this many frames goes; the list is bounded so that it never grows during play.
constexpr std::uint64_t kKeepFrames = 30;
constexpr std::size_t kMaxEntries = 512;

bool sameKey(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Rows are stepped by the pitch, which is in bytes and may exceed the width. The pixels are read
// as 32-bit values, so the surface must have that format.
bool everyPixelOpaque(const SDL_Surface& surface) {
  const auto* base = static_cast<const std::uint8_t*>(surface.pixels);
  for (int y = 0; y < surface.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(base + static_cast<std::ptrdiff_t>(y) * surface.pitch);
    for (int x = 0; x < surface.w; ++x) {
      if ((row[x] & surface.format->Amask) != surface.format->Amask) return false;
    }
  }
  return true;
}

}  // namespace

// Reserving the full bound up front means that adding a copy never reallocates the list.
SoftwareCopies::SoftwareCopies() { entries_.reserve(kMaxEntries); }

SoftwareCopies::~SoftwareCopies() { clear(); }

SDL_Texture* SoftwareCopies::copy(SDL_Renderer* renderer, const TextureStore& store, TextureHandle texture,
                                  const SDL_Rect& source, int width, int height, bool& opaque, SDL_Rect& part) {
  if (renderer != renderer_) {
    clear();
    renderer_ = renderer;
  }
  const std::uint64_t version = store.version(texture);
  part = {0, 0, width, height};
  for (Entry& e : entries_) {
    if (e.texture == texture.id && e.version == version && e.width == width && e.height == height &&
        sameKey(e.source, source)) {
      e.lastUsed = frame_;
      opaque = e.opaque;
      return e.copy;
    }
  }
  // A region asked for once (say the part of a picture a scrolling edge cuts, new every frame) is left to be
  // drawn as triangles; one asked for again is worth a copy. The first frame copies all, for a single shot.
  if (frame_ > 0 && !askedBefore(texture.id, version, source, width, height)) {
    // Often the whole picture is drawn elsewhere at the same scale: the part comes out of its copy.
    for (Entry& e : entries_) {
      if (e.texture != texture.id || e.version != version || source.x < e.source.x || source.y < e.source.y ||
          source.x + source.w > e.source.x + e.source.w || source.y + source.h > e.source.y + e.source.h) {
        continue;
      }
      const float sx = static_cast<float>(e.width) / static_cast<float>(e.source.w);
      const float sy = static_cast<float>(e.height) / static_cast<float>(e.source.h);
      if (std::fabs(sx * static_cast<float>(source.w) - static_cast<float>(width)) > 1.0f ||
          std::fabs(sy * static_cast<float>(source.h) - static_cast<float>(height)) > 1.0f) {
        continue;
      }
      const int x = static_cast<int>(std::lround(sx * static_cast<float>(source.x - e.source.x)));
      const int y = static_cast<int>(std::lround(sy * static_cast<float>(source.y - e.source.y)));
      part = {x, y, std::min(width, e.width - x), std::min(height, e.height - y)};
      e.lastUsed = frame_;
      opaque = e.opaque;
      return e.copy;
    }
    return nullptr;
  }
  if (entries_.size() == kMaxEntries) {  // full: the least recently drawn goes
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < entries_.size(); ++i) {
      if (entries_[i].lastUsed < entries_[oldest].lastUsed) oldest = i;
    }
    drop(oldest);
  }
  Entry e{texture.id, version, source, width, height, nullptr, false, frame_};
  e.copy = make(renderer, store, e, e.opaque);
  if (!e.copy) return nullptr;
  entries_.push_back(e);
  opaque = e.opaque;
  return e.copy;
}

SDL_Texture* SoftwareCopies::make(SDL_Renderer* renderer, const TextureStore& store, const Entry& key, bool& opaque) {
  const Image& image = store.image(TextureHandle{key.texture});
  const SDL_Rect whole{0, 0, image.width(), image.height()};
  SDL_Rect source = key.source;
  SDL_Texture* made = nullptr;
  SDL_Surface* picture =
      image.empty() || !SDL_IntersectRect(&key.source, &whole, &source)
          ? nullptr
          : SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels()), image.width(), image.height(), 32,
                                               image.pitch(), SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* sized =
      picture ? SDL_CreateRGBSurfaceWithFormat(0, key.width, key.height, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
  if (sized) {
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    // The same filter the renderer stretches with, so the copy looks as a stretched draw would.
    const bool ok = source.w == key.width && source.h == key.height
                        ? SDL_BlitSurface(picture, &source, sized, nullptr) == 0
                        : SDL_SoftStretchLinear(picture, &source, sized, nullptr) == 0;
    if (ok) made = SDL_CreateTextureFromSurface(renderer, sized);
    if (made) {
      opaque = everyPixelOpaque(*sized);
      SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    }
  }
  if (!made && !reported_) {
    reported_ = true;
    log("SoftwareCopies: cannot make a ", key.width, "x", key.height, " copy of texture ", key.texture, ": ",
        SDL_GetError());
  }
  if (sized) SDL_FreeSurface(sized);
  if (picture) SDL_FreeSurface(picture);
  return made;
}

bool SoftwareCopies::askedBefore(int texture, std::uint64_t version, const SDL_Rect& source, int width, int height) {
  for (const Entry& e : asked_) {
    // Counts a request from this frame or the one before: one noted in frame 7 is recognised in 7
    // and 8, but in 9 it is noted afresh.
    if (e.lastUsed + 1 >= frame_ && e.texture == texture && e.version == version && e.width == width &&
        e.height == height && sameKey(e.source, source)) {
      return true;
    }
  }
  // The notes form a ring, so a new one overwrites the oldest. They hold no texture and need no
  // freeing.
  asked_[nextAsked_] = {texture, version, source, width, height, nullptr, false, frame_};
  nextAsked_ = (nextAsked_ + 1) % asked_.size();
  return false;
}

void SoftwareCopies::endFrame() {
  // Goes backwards because dropping moves the last entry into the gap, and that entry has already
  // been checked.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    // A copy last used in frame 10 goes at the end of frame 40.
    if (frame_ - entries_[i].lastUsed >= kKeepFrames) drop(i);
  }
  ++frame_;
}

void SoftwareCopies::clear() {
  for (Entry& e : entries_) SDL_DestroyTexture(e.copy);
  entries_.clear();
  // Forgetting the renderer makes the next request adopt whichever one it is given.
  renderer_ = nullptr;
}

void SoftwareCopies::drop(std::size_t index) {
  SDL_DestroyTexture(entries_[index].copy);
  // The last entry fills the gap, which avoids shifting the rest but changes the order, so indices
  // held across a drop are no longer valid.
  entries_[index] = entries_.back();
  entries_.pop_back();
}

}  // namespace qv
