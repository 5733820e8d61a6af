#pragma once
// Every texture of the run, by handle. Pictures stay in CPU memory and are uploaded to whichever SDL renderer
// is attached, on first use; a back end detaches before it destroys its renderer.

#include "platform/render/Atlas.h"
#include "platform/render/DrawList.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace qv {

class TextureStore {
 public:
  TextureStore() = default;
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  /// Keeps `image` as a texture; an empty picture gives the invalid handle (logged).
  TextureHandle add(Image image);
  /// Replaces a texture's pixels; it is uploaded again before it is next drawn.
  void update(TextureHandle texture, Image image);
  /// Forgets a texture. Its picture stays for the frame already drawn (a screenshot after a run's last frame,
  /// which may have torn its scene down), and its handle is given out again once `collectReleased` runs.
  void release(TextureHandle texture);
  /// Frees the textures released so far; the render system calls it as a frame starts to draw anew.
  void collectReleased();
  /// Whether the handle names a live texture.
  bool contains(TextureHandle texture) const;
  /// The texture's picture, also of one released but not yet collected; an empty one for an unknown handle.
  const Image& image(TextureHandle texture) const;

  /// Changes when the texture's picture does (add, update, a reused handle): copies made from it are stale.
  std::uint64_t version(TextureHandle texture) const;

  /// The whole texture as a sprite.
  Sprite sprite(TextureHandle texture) const;
  /// Picture `id` of `atlas`, whose packed picture is `texture`, as a sprite.
  static Sprite sprite(TextureHandle texture, const Atlas& atlas, int id);

  /// Uploads to `renderer` from now on; textures made for a previous renderer are destroyed first.
  void attach(SDL_Renderer* renderer);
  /// Destroys every uploaded texture; call before the attached renderer goes.
  void detach();
  /// The uploaded texture, uploading it first when needed; nullptr for no texture or no renderer.
  SDL_Texture* texture(TextureHandle texture);

  /// Textures made or replaced through add() and update() so far: each costs an upload.
  std::uint64_t changeCount() const { return changes_; }
  /// Uploads to a renderer so far.
  std::uint64_t uploadCount() const { return uploads_; }

 private:
  struct Slot {
    Image image;
    SDL_Texture* uploaded = nullptr;
    std::uint64_t version = 0;  // changes_ when the picture last changed
    bool stale = true;  // the picture changed since its upload
    bool live = false;
    bool released = false;  // live for the frame already drawn only
  };
  Slot* slot(TextureHandle texture);
  const Slot* slot(TextureHandle texture) const;
  const Slot* drawable(TextureHandle texture) const;
  bool upload(Slot& slot);

  std::vector<Slot> slots_;
  std::vector<int> free_;
  std::vector<int> released_;
  SDL_Renderer* renderer_ = nullptr;
  std::uint64_t changes_ = 0;
  std::uint64_t uploads_ = 0;
};

}  // namespace qv
