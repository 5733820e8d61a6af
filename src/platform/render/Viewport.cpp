#include "platform/render/Viewport.h"

#include "platform/core/Log.h"

#include <cmath>

namespace qv {

Viewport Viewport::letterbox(int outputWidth, int outputHeight, float aspect) {
  if (outputWidth <= 0 || outputHeight <= 0 || !(aspect > 0)) {
    log("Viewport: unusable output ", outputWidth, "x", outputHeight, ", drawing at 540x960");
    return {};
  }
  Viewport v;
  v.outputWidth = outputWidth;
  v.outputHeight = outputHeight;
  const float w = static_cast<float>(outputWidth);
  const float h = static_cast<float>(outputHeight);
  if (w / h > aspect) {  // wider than the picture: bars left and right
    v.height = h;
    v.width = h * aspect;
    v.x = (w - v.width) * 0.5f;
  } else {  // taller: bars above and below
    v.width = w;
    v.height = w / aspect;
    v.y = (h - v.height) * 0.5f;
  }
  return v;
}

PixelRect Viewport::clip() const {
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(width)),
          static_cast<int>(std::lround(height))};
}

}  // namespace qv
