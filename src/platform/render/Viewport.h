#pragma once
// Where the game's picture sits in the output: the whole output, whatever its shape, so no bars are left.
// The scene decides what it shows there (a camera that keeps the field's width, canvases that reach the edges).

#include "platform/render/Atlas.h"

namespace qv {

/// Width over height of the picture the game is laid out for.
inline constexpr float kPortraitAspect = 9.0f / 16.0f;

struct Viewport {
  int outputWidth = 540;  ///< the whole output in pixels
  int outputHeight = 960;
  float x = 0;  ///< the picture's rectangle inside the output, pixels, y down
  float y = 0;
  float width = 540;
  float height = 960;

  /// The whole of an output of `outputWidth` × `outputHeight` pixels.
  static Viewport whole(int outputWidth, int outputHeight);
  /// The picture in whole output pixels: every draw is clipped to it.
  PixelRect clip() const;
  /// Width over height of the picture.
  float aspect() const { return height > 0 ? width / height : kPortraitAspect; }
  bool operator==(const Viewport&) const = default;
};

}  // namespace qv
