#include "platform/render/DrawList.h"

#include "platform/core/Log.h"
#include "platform/render/TextureStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace qv {
namespace {

// A new batch takes the next sequence number, so batches with equal keys keep their submission
// order even though std::sort is not stable.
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
  // All indices are checked before anything is appended, so refused geometry leaves the list
  // unchanged.
  for (int i = 0; i < indexCount; ++i) {
    if (indices[i] < 0 || indices[i] >= vertexCount) {
      log("DrawList: skipped geometry with index ", indices[i], " outside its ", vertexCount, " vertices");
      return;
    }
  }
  // Indices arrive relative to the caller's vertices and are shifted to the shared array: with 4
  // vertices already held, index 2 is stored as 6.
  const int base = static_cast<int>(vertices_.size());
  const int firstIndex = static_cast<int>(indices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);

  // Consecutive additions with the same key and texture stay neighbours after sorting: join them now.
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    // A batch is a single run of indices, so it can grow only when the new ones start exactly
    // where it ends.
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

void DrawList::addRect(DrawKey key, TextureHandle texture, float x, float y, float w, float h, UvRect uv, Color color) {
  const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  addQuad(key, texture, corners, uv, color);
}

void DrawList::finish(const Clip* clip) {
  std::sort(batches_.begin(), batches_.end(), drawsBefore);
  std::size_t first = 0;
  if (clip && !batches_.empty()) {
    int hidden = 0;
    std::tie(first, hidden) = lastCover(*clip);
    batches_[first].firstIndex += hidden;
    batches_[first].indexCount -= hidden;
  }
  group(first, clip ? &clip->textures : nullptr);
}

std::pair<std::size_t, int> DrawList::lastCover(const Clip& clip) const {
  for (std::size_t b = batches_.size(); b-- > 0;) {
    const Batch& batch = batches_[b];
    for (int i = batch.indexCount - 6; i >= 0; i -= 3) {
      if (coversClip(indices_.data() + batch.firstIndex + i, clip, batch.texture)) return {b, i};
    }
  }
  return {0, 0};
}

// Whether the two triangles `six` make an upright rectangle over the whole clip that lets nothing through.
bool DrawList::coversClip(const int* six, const Clip& clip, TextureHandle texture) const {
  const DrawVertex& first = vertices_[static_cast<std::size_t>(six[0])];
  Box at{first.position.x, first.position.y, first.position.x, first.position.y};
  UvRect uv{first.uv.x, first.uv.y, first.uv.x, first.uv.y};
  for (int k = 0; k < 6; ++k) {
    const DrawVertex& d = vertices_[static_cast<std::size_t>(six[k])];
    if (d.color.a < 1.0f) return false;
    at = {std::min(at.x0, d.position.x), std::min(at.y0, d.position.y), std::max(at.x1, d.position.x),
          std::max(at.y1, d.position.y)};
    uv = {std::min(uv.u0, d.uv.x), std::min(uv.v0, d.uv.y), std::max(uv.u1, d.uv.x), std::max(uv.v1, d.uv.y)};
  }
  const PixelRect& c = clip.rect;
  if (at.x0 > static_cast<float>(c.x) || at.y0 > static_cast<float>(c.y) || at.x1 < static_cast<float>(c.x + c.w) ||
      at.y1 < static_cast<float>(c.y + c.h)) {
    return false;
  }
  // Every corner a corner of the box, and the two triangles each half of it: together they fill it.
  auto area = [this](const int* t) {
    const auto corner = [this, t](int k) { return vertices_[static_cast<std::size_t>(t[k])].position; };
    const Vec2 a = corner(0), b = corner(1), d = corner(2);
    return std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
  };
  for (int k = 0; k < 6; ++k) {
    const Vec2 p = vertices_[static_cast<std::size_t>(six[k])].position;
    if ((p.x != at.x0 && p.x != at.x1) || (p.y != at.y0 && p.y != at.y1)) return false;
  }
  const float half = (at.x1 - at.x0) * (at.y1 - at.y0) * 0.5f;
  if (area(six) != half || area(six + 3) != half) return false;
  return texture.id < 0 || clip.textures.opaque(texture, uv);
}

void DrawList::group(std::size_t first, const TextureStore* textures) {
  // Pixels a triangle may reach beyond its corners: rounding to whole pixels, at any render scale.
  constexpr float kReach = 2;
  // How many groups back a batch looks for its texture, which bounds the work per batch.
  constexpr int kLookBack = 16;
  boxes_.clear();
  groupOf_.clear();
  groupTextures_.clear();
  auto touches = [](const Box& a, const Box& b) {
    return a.x0 < b.x1 + kReach && b.x0 < a.x1 + kReach && a.y0 < b.y1 + kReach && b.y0 < a.y1 + kReach;
  };
  for (std::size_t i = first; i < batches_.size(); ++i) {
    const Batch& batch = batches_[i];
    const auto corner = [this](int k) {
      return vertices_[static_cast<std::size_t>(indices_[static_cast<std::size_t>(k)])].position;
    };
    const Vec2 start = corner(batch.firstIndex);
    Box box{start.x, start.y, start.x, start.y};
    for (int k = batch.firstIndex; k < batch.firstIndex + batch.indexCount; ++k) {
      const Vec2 p = corner(k);
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
    // Joins the latest group on its texture unless something in a group after that one lies under it.
    const int groups = static_cast<int>(groupTextures_.size());
    int joined = -1;
    // Plain colour draws from a white texel of the latest group's texture, in that group.
    Vec2 white;
    if (batch.texture.id < 0 && groups > 0 && textures &&
        textures->whiteTexel(groupTextures_[static_cast<std::size_t>(groups - 1)], white)) {
      joined = groups - 1;
      for (int k = batch.firstIndex; k < batch.firstIndex + batch.indexCount; ++k) {
        vertices_[static_cast<std::size_t>(indices_[static_cast<std::size_t>(k)])].uv = white;
      }
    }
    for (int g = groups - 1; joined < 0 && g >= 0 && g >= groups - kLookBack; --g) {
      if (groupTextures_[static_cast<std::size_t>(g)] == batch.texture) {
        joined = g;
        break;
      }
      bool blocked = false;
      for (std::size_t j = 0; j < boxes_.size() && !blocked; ++j) blocked = groupOf_[j] == g && touches(boxes_[j], box);
      if (blocked) break;
    }
    if (joined < 0) {
      joined = groups;
      groupTextures_.push_back(batch.texture);
    }
    boxes_.push_back(box);
    groupOf_.push_back(joined);
  }

  sortedIndices_.clear();
  grouped_.clear();
  // The batches put in group order in one pass, keeping their drawing order inside a group.
  groupStart_.assign(groupTextures_.size() + 1, 0);
  for (const int g : groupOf_) ++groupStart_[static_cast<std::size_t>(g) + 1];
  for (std::size_t g = 1; g < groupStart_.size(); ++g) groupStart_[g] += groupStart_[g - 1];
  byGroup_.resize(groupOf_.size());
  for (std::size_t j = 0; j < groupOf_.size(); ++j) byGroup_[groupStart_[static_cast<std::size_t>(groupOf_[j])]++] = j;
  for (const std::size_t j : byGroup_) {
    const Batch& batch = batches_[first + j];
    if (grouped_.size() == static_cast<std::size_t>(groupOf_[j])) {
      grouped_.push_back({batch.key, batch.texture, batch.sequence, static_cast<int>(sortedIndices_.size()), 0});
    }
    sortedIndices_.insert(sortedIndices_.end(), indices_.begin() + batch.firstIndex,
                          indices_.begin() + batch.firstIndex + batch.indexCount);
    grouped_.back().indexCount += batch.indexCount;
  }
  batches_.swap(grouped_);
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
