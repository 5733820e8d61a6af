#pragma once
// A pointer as the UI hands it to its elements.

#include "platform/core/Math.h"

namespace qv {

struct UiPointer {
  int pointerId = 0;     ///< stable from down to up
  bool primary = false;  ///< the first pointer down
  Vec2 screen;           ///< output pixels, y down
  Vec2 canvas;           ///< reference pixels of the element's canvas, y up
  Vec2 world;            ///< world units through the UI system's camera mapping (the screen point without one)
};

}  // namespace qv
