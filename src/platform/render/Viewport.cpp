#include "platform/render/Viewport.h"

#include "platform/core/Log.h"

#include <cmath>

namespace qv {

Viewport Viewport::whole(int outputWidth, int outputHeight) {
  if (outputWidth <= 0 || outputHeight <= 0) {
    log("Viewport: unusable output ", outputWidth, "x", outputHeight, ", drawing at 540x960");
    return {};
  }
  Viewport v;
  v.outputWidth = outputWidth;
  v.outputHeight = outputHeight;
  v.width = static_cast<float>(outputWidth);
  v.height = static_cast<float>(outputHeight);
  return v;
}

PixelRect Viewport::clip() const {
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(width)),
          static_cast<int>(std::lround(height))};
}

}  // namespace qv
