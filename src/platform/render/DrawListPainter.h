#pragma once
// Submits a frame through an SDL renderer: bars, the picture's background, then one
// SDL_RenderGeometry call per batch, clipped to the picture.

#include "platform/render/RenderFrame.h"

#include <SDL.h>

#include <vector>

namespace qv {

class DrawListPainter {
 public:
  /// Draws `frame` into `renderer`'s current target; does not present it.
  void paint(SDL_Renderer* renderer, const RenderFrame& frame);

 private:
  std::vector<SDL_Vertex> vertices_;  // the list's vertices in SDL's form, kept between frames
  bool reported_ = false;             // a failing draw is logged once, not every frame
};

}  // namespace qv
