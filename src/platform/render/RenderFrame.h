#pragma once
// What a back end needs to show one frame: the finished draw list, its textures and the frame's colours.

#include "platform/core/Math.h"
#include "platform/render/Viewport.h"

namespace qv {

class DrawList;
class TextureStore;

struct RenderFrame {
  const DrawList& list;    ///< finished (sorted and merged)
  TextureStore& textures;  ///< where the list's texture handles live
  Viewport viewport;       ///< the picture's place in the output
  Color background;        ///< fills the picture before anything is drawn
  Color bars;              ///< fills the output outside the picture
  /// The same pixels as the frame presented last: a back end may keep showing that one instead.
  bool unchanged = false;
};

}  // namespace qv
