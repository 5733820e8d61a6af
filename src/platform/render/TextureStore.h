#pragma once
// Every texture of the run, by handle. Pictures stay in CPU memory and are uploaded to whichever SDL renderer
// is attached, on first use; a back end detaches before it destroys its renderer. A picture may be shared
// with other stores (art painted once per process), or painted only when it is first drawn.

#include "platform/render/Atlas.h"
#include "platform/render/DrawList.h"
#include "platform/render/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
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
  /// Keeps a picture that others may share as a texture; an empty or missing one gives the invalid handle.
  TextureHandle add(std::shared_ptr<const Image> image);
  /// A `width` x `height` texture whose picture `paint` makes when it is first drawn or read, so a picture
  /// few players see costs nothing until one does. A painting of another size is logged and not used.
  TextureHandle addPainted(int width, int height, std::function<Image()> paint);
  /// Replaces a texture's pixels; it is uploaded again before it is next drawn.
  void update(TextureHandle texture, Image image);
  /// Tells that the picture a texture shares with its maker was changed in place; it is uploaded again
  /// before it is next drawn.
  void changed(TextureHandle texture);
  /// Forgets a texture. Its picture stays for the frame already drawn (a screenshot after a run's last frame,
  /// which may have torn its scene down), and its handle is given out again once `collectReleased` runs.
  void release(TextureHandle texture);
  /// Frees the textures released so far; the render system calls it as a frame starts to draw anew.
  void collectReleased();
  /// Whether the handle names a live texture.
  bool contains(TextureHandle texture) const;
  /// The texture's picture, also of one released but not yet collected, painted first when it is painted on
  /// use; an empty one for an unknown handle.
  const Image& image(TextureHandle texture) const;
  /// Whether every texel that drawing the region `uv` may sample is opaque (its neighbours too, which
  /// filtering blends in); false for an unknown handle.
  bool opaque(TextureHandle texture, UvRect uv) const;
  /// Where drawing from the texture gives plain white: the texture coordinates of a texel whose neighbours
  /// are opaque white too, so that colour-only geometry can draw from this texture and join its batch. False
  /// when there is none, or the picture is not painted yet (looking costs no painting). Found once per change.
  bool whiteTexel(TextureHandle texture, Vec2& uv) const;
  /// Whether the texture's picture exists yet (false while one painted on use waits for its first use).
  bool painted(TextureHandle texture) const;

  /// Changes when the texture's picture does (add, update, a reused handle): copies made from it are stale.
  std::uint64_t version(TextureHandle texture) const;

  /// The whole texture as a sprite (a texture painted on use keeps its promised size and stays unpainted).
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
    std::shared_ptr<const Image> image;
    std::function<Image()> paint;  // until the picture is first used
    int width = 0;
    int height = 0;
    SDL_Texture* uploaded = nullptr;
    std::uint64_t version = 0;  // changes_ when the picture last changed
    bool stale = true;          // the picture changed since its upload
    bool live = false;
    bool released = false;            // live for the frame already drawn only
    std::uint64_t whiteLookedAt = 0;  // the version whiteTexel last looked at
    bool hasWhite = false;
    Vec2 white;
  };
  Slot* slot(TextureHandle texture);
  const Slot* slot(TextureHandle texture) const;
  const Slot* drawable(TextureHandle texture) const;
  TextureHandle newSlot();
  static void paintNow(Slot& slot);
  bool upload(Slot& slot);

  // Mutable: a picture painted on use is painted by whichever reads it first, even through a const store.
  mutable std::vector<Slot> slots_;
  std::vector<int> free_;
  std::vector<int> released_;
  SDL_Renderer* renderer_ = nullptr;
  std::uint64_t changes_ = 0;
  std::uint64_t uploads_ = 0;
};

}  // namespace qv
