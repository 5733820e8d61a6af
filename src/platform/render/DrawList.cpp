#include "platform/render/DrawList.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace qv {
namespace {

bool drawsBefore(const DrawList::Batch& a, const DrawList::Batch& b) {
  return std::tie(a.key.pass, a.key.layer, a.key.order, a.sequence) <
         std::tie(b.key.pass, b.key.layer, b.key.order, b.sequence);
}

}  // namespace

void DrawList::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  sequence_ = 0;
}

void DrawList::addTriangles(DrawKey key, TextureHandle texture, const DrawVertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  if (!vertices || !indices || indexCount % 3 != 0) {
    log("DrawList: skipped geometry with ", indexCount, " indices (not whole triangles)");
    return;
  }
  for (int i = 0; i < indexCount; ++i) {
    if (indices[i] < 0 || indices[i] >= vertexCount) {
      log("DrawList: skipped geometry with index ", indices[i], " outside its ", vertexCount, " vertices");
      return;
    }
  }
  const int base = static_cast<int>(vertices_.size());
  const int firstIndex = static_cast<int>(indices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);

  // Consecutive additions with the same key and texture stay neighbours after sorting: join them now.
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.key == key && last.texture == texture && last.firstIndex + last.indexCount == firstIndex) {
      last.indexCount += indexCount;
      return;
    }
  }
  batches_.push_back({key, texture, sequence_++, firstIndex, indexCount});
}

void DrawList::addQuad(DrawKey key, TextureHandle texture, const Vec2 corners[4], UvRect uv, Color color) {
  const DrawVertex quad[4] = {
      {corners[0], color, {uv.u0, uv.v0}},
      {corners[1], color, {uv.u1, uv.v0}},
      {corners[2], color, {uv.u1, uv.v1}},
      {corners[3], color, {uv.u0, uv.v1}},
  };
  static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
  addTriangles(key, texture, quad, 4, kQuadIndices, 6);
}

void DrawList::addRect(DrawKey key, TextureHandle texture, float x, float y, float w, float h, UvRect uv,
                       Color color) {
  const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  addQuad(key, texture, corners, uv, color);
}

void DrawList::finish() {
  std::sort(batches_.begin(), batches_.end(), drawsBefore);
  sortedIndices_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const Batch batch = batches_[i];
    const int first = static_cast<int>(sortedIndices_.size());
    sortedIndices_.insert(sortedIndices_.end(), indices_.begin() + batch.firstIndex,
                          indices_.begin() + batch.firstIndex + batch.indexCount);
    if (kept > 0 && batches_[kept - 1].texture == batch.texture) {
      batches_[kept - 1].indexCount += batch.indexCount;
    } else {
      batches_[kept++] = {batch.key, batch.texture, batch.sequence, first, batch.indexCount};
    }
  }
  batches_.resize(kept);
  indices_.swap(sortedIndices_);
}

bool DrawList::drawsSameAs(const DrawList& other) const {
  static_assert(sizeof(DrawVertex) == 8 * sizeof(float), "vertices compare as plain bytes");
  if (vertices_.size() != other.vertices_.size() || indices_ != other.indices_ ||
      batches_.size() != other.batches_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < batches_.size(); ++i) {
    const Batch& a = batches_[i];
    const Batch& b = other.batches_[i];
    if (a.texture != b.texture || a.firstIndex != b.firstIndex || a.indexCount != b.indexCount) return false;
  }
  return vertices_.empty() ||
         std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(DrawVertex)) == 0;
}

}  // namespace qv
