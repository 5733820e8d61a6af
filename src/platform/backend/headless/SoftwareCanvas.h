#pragma once
// Draws frames without a display: SDL's software renderer on a surface of its own. It renders `supersample`
// times larger and averages down, because the software renderer samples textures without filtering.

#include "platform/render/DrawListPainter.h"
#include "platform/render/Image.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace qv {

struct RenderFrame;

class SoftwareCanvas {
 public:
  /// The most pixels a supersampled canvas holds; past it the supersampling is lowered, down to none.
  static constexpr long long kMaxSupersampledPixels = 1LL << 26;

  /// A canvas for frames `width` × `height` pixels, drawn at `supersample` times that size (1 to 4, and lower
  /// when that would pass kMaxSupersampledPixels).
  SoftwareCanvas(int width, int height, int supersample = 1);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  /// Whether the surface and renderer exist.
  bool usable() const { return renderer_ != nullptr; }
  /// Draws `frame`; its textures are uploaded to this canvas's renderer and destroyed again afterwards
  /// unless `keepTextures` (then the caller detaches the store before this canvas goes).
  void paint(const RenderFrame& frame, bool keepTextures = false);
  /// What was painted last, at the frame's size.
  Image pixels() const;

 private:
  int width_;
  int height_;
  int supersample_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  DrawListPainter painter_;
};

}  // namespace qv
