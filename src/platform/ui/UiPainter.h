#pragma once
// Where UI elements put their geometry: the frame's draw list, under the current canvas's key, cut to the
// current clip rectangle (a scroll view's viewport). Positions are output pixels.

#include "platform/render/DrawList.h"
#include "platform/ui/UiRect.h"

#include <vector>

namespace qv {

class RenderSystem;

class UiPainter {
 public:
  /// Starts a canvas: its geometry goes to the render system's draw list in the UI pass at `canvasOrder`;
  /// `pixelScale` is the canvas's output pixels per reference pixel.
  void begin(RenderSystem& render, int canvasOrder, float pixelScale);
  /// The render system drawn into: textures and the font.
  RenderSystem& render() const { return *render_; }
  /// Cuts what follows to `clip` (output pixels); `enabled` false draws uncut.
  void setClip(const UiRect& clip, bool enabled);
  /// Output pixels per reference pixel of the canvas being drawn.
  float pixelScale() const { return pixelScale_; }

  /// Adds triangles, cut to the clip rectangle.
  void addTriangles(TextureHandle texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  /// Adds an axis-aligned rectangle with texture coordinates `uv`.
  void addRect(TextureHandle texture, const UiRect& rect, UvRect uv, Color color);

 private:
  void clipTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);

  RenderSystem* render_ = nullptr;
  DrawList* list_ = nullptr;
  DrawKey key_;
  float pixelScale_ = 1;
  UiRect clip_;
  bool clipping_ = false;
  std::vector<DrawVertex> outVertices_;
  std::vector<int> outIndices_;
  std::vector<DrawVertex> polygon_;
  std::vector<DrawVertex> polygonScratch_;
};

}  // namespace qv
