#include "platform/backend/headless/SoftwareCanvas.h"

#include "platform/core/Log.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextureStore.h"

#include <SDL.h>

#include <algorithm>

namespace qv {
namespace {

// SDL's blitters reach a pixel with int arithmetic (row times pitch): a surface past 2 GiB overflows it, so a
// large output drops supersampling long before that.
int affordableSupersample(int width, int height, int wanted) {
  int supersample = std::clamp(wanted, 1, 4);
  while (supersample > 1 &&
         static_cast<long long>(width) * height * supersample * supersample > SoftwareCanvas::kMaxSupersampledPixels)
    --supersample;
  return supersample;
}

}  // namespace

SoftwareCanvas::SoftwareCanvas(int width, int height, int supersample)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      supersample_(affordableSupersample(width_, height_, supersample)) {
  // ARGB8888: SDL's blitters have fast paths into it; into RGBA32 a tinted or scaled copy takes the slow path.
  surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, width_ * supersample_, height_ * supersample_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log("SoftwareCanvas: cannot draw at ", width_, "x", height_, ": ", SDL_GetError());
    return;
  }
  SDL_RenderSetScale(renderer_, static_cast<float>(supersample_), static_cast<float>(supersample_));
}

SoftwareCanvas::~SoftwareCanvas() {
  // Textures belong to the renderer and the renderer draws into the surface, so they must go in
  // this order.
  painter_.releaseTextures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::paint(const RenderFrame& frame, bool keepTextures) {
  if (!renderer_) return;
  frame.textures.attach(renderer_);
  painter_.paint(renderer_, frame);
  // Flushes queued drawing into the surface, which pixels() reads directly.
  SDL_RenderPresent(renderer_);
  if (!keepTextures) frame.textures.detach();
}

Image SoftwareCanvas::pixels() const {
  if (!surface_) return {};
  Image out(width_, height_);
  const int n = supersample_;
  const auto* base = static_cast<const std::uint8_t*>(surface_->pixels);
  constexpr int kShift[3] = {16, 8, 0};  // red, green, blue in an ARGB8888 pixel
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      unsigned sum[3] = {0, 0, 0};
      for (int sy = 0; sy < n; ++sy) {
        const auto* row =
            reinterpret_cast<const Uint32*>(base + static_cast<std::ptrdiff_t>(y * n + sy) * surface_->pitch);
        for (int sx = 0; sx < n; ++sx) {
          const Uint32 p = row[x * n + sx];
          for (int c = 0; c < 3; ++c) sum[c] += (p >> kShift[c]) & 0xFFu;
        }
      }
      const unsigned count = static_cast<unsigned>(n * n);
      out.at(x, y) = {static_cast<std::uint8_t>((sum[0] + count / 2) / count),
                      static_cast<std::uint8_t>((sum[1] + count / 2) / count),
                      static_cast<std::uint8_t>((sum[2] + count / 2) / count), 255};
    }
  }
  return out;
}

}  // namespace qv
