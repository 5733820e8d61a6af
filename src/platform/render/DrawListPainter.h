#pragma once
// Submits a frame through an SDL renderer: bars, the picture's background, then one
// SDL_RenderGeometry call per batch, clipped to the picture. On SDL's software renderer, upright
// evenly tinted rectangles are copied instead (from ready-sized copies), which it does far faster
// than it fills triangles.

#include "platform/render/RenderFrame.h"
#include "platform/render/SoftwareCopies.h"

#include <SDL.h>

#include <vector>

namespace qv {

class DrawListPainter {
 public:
  /// Draws `frame` into `renderer`'s current target; does not present it.
  void paint(SDL_Renderer* renderer, const RenderFrame& frame);
  /// Destroys the textures made for the renderer; call before the renderer goes.
  void releaseTextures() { copies_.clear(); }

 private:
  void drawBatch(SDL_Renderer* renderer, SDL_Texture* texture, const int* indices, int count);
  void drawSoftware(SDL_Renderer* renderer, const RenderFrame& frame, const DrawList::Batch& batch,
                    SDL_Texture* texture);
  bool copyRect(SDL_Renderer* renderer, const RenderFrame& frame, TextureHandle handle, SDL_Texture* texture,
                const int* six);

  std::vector<SDL_Vertex> vertices_;  // the list's vertices in SDL's form, kept between frames
  std::vector<int> triangles_;        // a software batch's triangles that are not rectangles
  SoftwareCopies copies_;
  bool reported_ = false;  // a failing draw is logged once, not every frame
};

}  // namespace qv
