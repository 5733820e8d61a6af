#pragma once
// Which of SDL's renderers draws the window. Frames are batches of blended, textured triangles: measured
// under a virtual X server, a busy volley frame took 13.2 ms on SDL's software renderer and 21.1 ms on
// OpenGL rasterised on the CPU (llvmpipe), whose libraries also cost about 80 MB and 60 ms to load, while
// a GPU draws the same frame far faster. So OpenGL draws only where a GPU runs it.

#include <string_view>

namespace qv {

class RendererChoice {
 public:
  RendererChoice() = delete;
  /// Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
  static bool rasterisesOnCpu(std::string_view glRenderer);
  /// Whether this machine may have a GPU to draw with (on Linux: a render node it may use, and Mesa not
  /// told to draw in software).
  static bool gpuPossible();
};

}  // namespace qv
