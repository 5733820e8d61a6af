#pragma once
// Where the game's 9:16 picture sits in the output: the largest centred 9:16 rectangle, with bars around it.

#include "platform/render/Atlas.h"

namespace qv {

/// Width over height of the game's picture.
inline constexpr float kPortraitAspect = 9.0f / 16.0f;

struct Viewport {
  int outputWidth = 540;  ///< the whole output in pixels
  int outputHeight = 960;
  float x = 0;  ///< the picture's rectangle inside the output, pixels, y down
  float y = 0;
  float width = 540;
  float height = 960;

  /// The largest centred rectangle of `aspect` inside an output of `outputWidth` × `outputHeight` pixels.
  static Viewport letterbox(int outputWidth, int outputHeight, float aspect = kPortraitAspect);
  /// The picture in whole output pixels: every draw is clipped to it.
  PixelRect clip() const;
  /// Width over height of the picture.
  float aspect() const { return height > 0 ? width / height : kPortraitAspect; }
  bool operator==(const Viewport&) const = default;
};

}  // namespace qv
