#pragma once
// The orthographic mapping between world units (y up) and output pixels (y down) for one camera and viewport.

#include "platform/core/Math.h"

namespace qv {

struct Projection {
  Vec2 centre;              ///< output pixel where the camera's position lands
  Vec2 camera;              ///< the camera's world position
  float pixelsPerUnit = 1;  ///< output pixels per world unit

  /// The output pixel showing world point `world`.
  Vec2 toScreen(Vec2 world) const {
    return {centre.x + (world.x - camera.x) * pixelsPerUnit, centre.y - (world.y - camera.y) * pixelsPerUnit};
  }
  /// The world point shown at output pixel `screen`.
  Vec2 toWorld(Vec2 screen) const {
    return {camera.x + (screen.x - centre.x) / pixelsPerUnit, camera.y - (screen.y - centre.y) / pixelsPerUnit};
  }
};

}  // namespace qv
