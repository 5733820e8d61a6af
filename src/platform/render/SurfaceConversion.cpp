#include "platform/render/SurfaceConversion.h"

#include <SDL.h>

#include <cstring>

namespace qv {
namespace {

// Copies rows of `surface`, already in `format`, into a picture; `copyRow` turns one row into RGBA.
template <class CopyRow>
Image copyRows(SDL_Surface* surface, CopyRow copyRow) {
  Image image(surface->w, surface->h);
  if (image.empty()) return image;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row =
        static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
    copyRow(row, image.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w), surface->w);
  }
  SDL_UnlockSurface(surface);
  return image;
}

}  // namespace

Image SurfaceConversion::toImage(SDL_Surface* surface) {
  if (!surface) return {};
  // Decoders mostly hand out RGBA or RGB rows: those are copied straight, without SDL's general blit.
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
    return copyRows(surface, [](const std::uint8_t* row, Rgba8* out, int width) {
      std::memcpy(out, row, static_cast<std::size_t>(width) * 4);
    });
  }
  if (surface->format->format == SDL_PIXELFORMAT_RGB24) {
    return copyRows(surface, [](const std::uint8_t* row, Rgba8* out, int width) {
      for (int x = 0; x < width; ++x, row += 3) out[x] = {row[0], row[1], row[2], 255};
    });
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  Image image = toImage(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace qv
