#pragma once
// Ready-sized copies of texture regions for SDL's software renderer. Copying a region at another size, it
// stretches into a fresh surface on every copy (slow, and an allocation each time); a copy made once at the
// drawn size blits one to one, in the target's own pixel format.

#include "platform/render/DrawList.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

class TextureStore;

class SoftwareCopies {
 public:
  SoftwareCopies();
  ~SoftwareCopies();
  SoftwareCopies(const SoftwareCopies&) = delete;
  SoftwareCopies& operator=(const SoftwareCopies&) = delete;

  /// A copy of `source` (texels of `texture`) stretched to `width` × `height`, made for `renderer` on first
  /// use; `opaque` tells whether every pixel of it is, `part` which part of it to draw. nullptr when it
  /// cannot be made, or not yet: a region is copied once it is asked for a second time (the first frame
  /// copies at once); till then it is cut from the copy of a region holding it at the same scale, if any.
  SDL_Texture* copy(SDL_Renderer* renderer, const TextureStore& store, TextureHandle texture, const SDL_Rect& source,
                    int width, int height, bool& opaque, SDL_Rect& part);
  /// Ends a frame: copies unused for a while are destroyed.
  void endFrame();
  /// Destroys every copy; call before their renderer goes.
  void clear();

 private:
  struct Entry {
    int texture = -1;
    std::uint64_t version = 0;
    SDL_Rect source{};
    int width = 0;
    int height = 0;
    SDL_Texture* copy = nullptr;
    bool opaque = false;
    std::uint64_t lastUsed = 0;
  };
  SDL_Texture* make(SDL_Renderer* renderer, const TextureStore& store, const Entry& key, bool& opaque);
  void drop(std::size_t index);
  bool askedBefore(int texture, std::uint64_t version, const SDL_Rect& source, int width, int height);

  std::vector<Entry> entries_;
  std::array<Entry, 128> asked_{};  // regions asked for lately without a copy, oldest overwritten
  std::size_t nextAsked_ = 0;
  SDL_Renderer* renderer_ = nullptr;
  std::uint64_t frame_ = 0;
  bool reported_ = false;  // a copy that cannot be made is logged once
};

}  // namespace qv
