#include "platform/backend/headless/SoftwareCanvas.h"

#include "platform/core/Log.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextureStore.h"

#include <SDL.h>

#include <algorithm>

namespace qv {

SoftwareCanvas::SoftwareCanvas(int width, int height, int supersample)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), supersample_(std::clamp(supersample, 1, 4)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_ * supersample_, height_ * supersample_, 32,
                                            SDL_PIXELFORMAT_RGBA32);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    log("SoftwareCanvas: cannot draw at ", width_, "x", height_, ": ", SDL_GetError());
    return;
  }
  SDL_RenderSetScale(renderer_, static_cast<float>(supersample_), static_cast<float>(supersample_));
}

SoftwareCanvas::~SoftwareCanvas() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareCanvas::paint(const RenderFrame& frame, bool keepTextures) {
  if (!renderer_) return;
  frame.textures.attach(renderer_);
  painter_.paint(renderer_, frame);
  SDL_RenderPresent(renderer_);
  if (!keepTextures) frame.textures.detach();
}

Image SoftwareCanvas::pixels() const {
  if (!surface_) return {};
  Image out(width_, height_);
  const int n = supersample_;
  const auto* base = static_cast<const std::uint8_t*>(surface_->pixels);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < n; ++sy) {
        const std::uint8_t* row = base + static_cast<std::ptrdiff_t>(y * n + sy) * surface_->pitch;
        for (int sx = 0; sx < n; ++sx) {
          const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x * n + sx) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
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
