#include "platform/render/PngFile.h"

#include "platform/core/Log.h"
#include "platform/render/SurfaceConversion.h"

#include <SDL.h>
#include <SDL_image.h>

namespace qv {

bool PngFile::write(const Image& image, const std::filesystem::path& file) {
  if (image.empty()) {
    log("PngFile: nothing to write to '", file.string(), "'");
    return false;
  }
  // SDL only reads the pixels; the surface borrows them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.pixels()), image.width(),
                                                            image.height(), 32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log("PngFile: cannot wrap the picture for '", file.string(), "': ", SDL_GetError());
    return false;
  }
  const bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!written) log("PngFile: cannot write '", file.string(), "': ", IMG_GetError());
  SDL_FreeSurface(surface);
  return written;
}

Image PngFile::read(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    log("PngFile: cannot read '", file.string(), "': ", IMG_GetError());
    return {};
  }
  // The conversion gives an image that is returned after the surface is gone. SDL_image recognises
  // the format by itself, so the file need not be a PNG.
  Image image = SurfaceConversion::toImage(loaded);
  SDL_FreeSurface(loaded);
  return image;
}

}  // namespace qv
