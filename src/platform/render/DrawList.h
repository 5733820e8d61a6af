#pragma once
// One frame's geometry: textured triangles with a sort key. World renderers and UI widgets append to it;
// it is sorted and batched by texture (few texture switches per frame), and the back end submits it.
// Positions are in output pixels (the viewport already applied), y down.

#include "platform/core/Math.h"
#include "platform/render/Atlas.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

class TextureStore;

/// A texture owned by the texture store; -1 draws untextured (solid colour).
struct TextureHandle {
  int id = -1;
  constexpr bool operator==(const TextureHandle&) const = default;
};

/// A region of a texture that sprites and UI images draw.
struct Sprite {
  TextureHandle texture;
  UvRect uv{0, 0, 1, 1};
  int pixelWidth = 0;  ///< the region's size in texture pixels
  int pixelHeight = 0;
  bool valid() const { return texture.id >= 0; }
};

/// One vertex of a triangle.
struct DrawVertex {
  Vec2 position;  ///< output pixels, y down
  Color color;
  Vec2 uv;
};

/// Where a piece of geometry sits in the drawing order: lower keys draw first.
/// World geometry draws before screen UI; inside each, by sorting layer, then order, then submission.
struct DrawKey {
  std::uint8_t pass = 0;   ///< 0 world, 1 screen UI
  std::int16_t layer = 0;  ///< sorting layer (world) or canvas order (UI)
  std::int32_t order = 0;  ///< order in layer / sibling order
  constexpr bool operator==(const DrawKey&) const = default;
};

class DrawList {
 public:
  /// Forgets the previous frame's geometry, keeping the memory.
  void clear();
  /// Adds triangles; `indices` index into `vertices` (three per triangle).
  void addTriangles(DrawKey key, TextureHandle texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                    int indexCount);
  /// Adds a quad from four corners in order top-left, top-right, bottom-right, bottom-left.
  void addQuad(DrawKey key, TextureHandle texture, const Vec2 corners[4], UvRect uv, Color color);
  /// Adds an axis-aligned rectangle in output pixels.
  void addRect(DrawKey key, TextureHandle texture, float x, float y, float w, float h, UvRect uv, Color color);

  struct Batch {
    DrawKey key;
    TextureHandle texture;
    std::uint32_t sequence = 0;  ///< submission order, the last tie-breaker
    int firstIndex = 0;
    int indexCount = 0;
  };
  /// What lets finish() leave out what an opaque picture over the whole output hides: the rectangle every
  /// draw is clipped to, in whole output pixels, and the textures, which tell whether a region is opaque.
  struct Clip {
    PixelRect rect;
    const TextureStore& textures;
  };
  /// Orders the batches for drawing and merges those that share a texture: neighbours, and a later one
  /// brought forward past geometry it does not touch, which draws the same pixels. With `clip`, geometry
  /// that a later opaque rectangle covering the clip hides is left out, and plain colour geometry draws from
  /// a white texel of the texture drawn just before it, in its batch. Call once before reading.
  void finish(const Clip* clip = nullptr);
  /// Every vertex added this frame.
  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  /// Three per triangle; after finish() in drawing order, batch after batch.
  const std::vector<int>& indices() const { return indices_; }
  /// After finish(): the draw calls in order, no two neighbours on the same texture.
  const std::vector<Batch>& batches() const { return batches_; }
  /// Whether two finished lists draw the same triangles from the same textures, so the same pixels.
  bool drawsSameAs(const DrawList& other) const;

 private:
  /// Where the rectangle that hides everything before it starts (a batch, the index in it), or {0, 0}.
  std::pair<std::size_t, int> lastCover(const Clip& clip) const;
  bool coversClip(const int* six, const Clip& clip, TextureHandle texture) const;
  /// Groups the sorted batches from `first` on by texture, as far as what they overlap lets them move; with
  /// `textures`, plain colour joins the group before it when its texture has a white texel.
  void group(std::size_t first, const TextureStore* textures);

  struct Box {
    float x0, y0, x1, y1;
  };
  std::vector<DrawVertex> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
  std::vector<int> sortedIndices_;
  std::vector<Box> boxes_;    // of each sorted batch
  std::vector<int> groupOf_;  // each sorted batch's group, in drawing order
  std::vector<TextureHandle> groupTextures_;
  std::vector<Batch> grouped_;
  std::vector<std::size_t> groupStart_;  // where each group begins in byGroup_
  std::vector<std::size_t> byGroup_;     // the sorted batches, group after group
  std::uint32_t sequence_ = 0;
};

}  // namespace qv
