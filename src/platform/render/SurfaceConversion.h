#pragma once
// Copies SDL surfaces, whatever their pixel format, into the engine's RGBA pictures.

#include "platform/render/Image.h"

struct SDL_Surface;

namespace qv {

class SurfaceConversion {
 public:
  SurfaceConversion() = delete;
  /// The surface's pixels as RGBA; an empty picture when SDL can't convert them.
  static Image toImage(SDL_Surface* surface);
};

}  // namespace qv
