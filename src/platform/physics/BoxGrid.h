#pragma once
// Items with world boxes binned in a uniform grid over their bounds, for finding those near a box
// quickly when many small boxes ask about the same set. Cells are as large as the median item; an item
// covering several cells is listed in each and visited once. Building keeps the vectors' capacity, so
// a grid rebuilt with as many items allocates nothing.
//
// Item is copyable and has a member `b2AABB box`.

#include <box2d/b2_collision.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qv {

/// b2TestOverlap with one branch instead of four, for boxes tested by the hundred each step.
inline bool boxesOverlap(const b2AABB& a, const b2AABB& b) {
  return (a.lowerBound.x <= b.upperBound.x) & (b.lowerBound.x <= a.upperBound.x) & (a.lowerBound.y <= b.upperBound.y) &
         (b.lowerBound.y <= a.upperBound.y);
}

template <class Item>
class BoxGrid {
 public:
  BoxGrid() {
    binned_.reserve(256);
    starts_.reserve(257);
    extents_.reserve(128);
  }

  /// Bins `items` afresh.
  void build(const std::vector<Item>& items);
  /// Calls `visit(item)` once for each item whose box overlaps `box`.
  template <class Visit>
  void visit(const b2AABB& box, const Visit& visit) const;

 private:
  static constexpr int kMaxCells = 256;  // per side
  struct Cells {
    int column0, row0, column1, row1;
  };
  struct Binned {
    Item item;
    std::int32_t column, row;  // the item's first cell
  };

  Cells cellsOf(const b2AABB& box) const;

  std::vector<Binned> binned_;  // in cell order
  std::vector<int> starts_;     // per cell its first entry in binned_, and one past the last cell
  std::vector<float> extents_;  // scratch, to pick the cell size
  b2Vec2 origin_{0, 0};
  float cellsPerUnit_ = 1;
  int columns_ = 0;
  int rows_ = 0;
};

template <class Item>
void BoxGrid<Item>::build(const std::vector<Item>& items) {
  binned_.clear();
  columns_ = rows_ = 0;
  if (items.empty()) return;
  b2AABB bounds = items[0].box;
  extents_.clear();
  for (const Item& item : items) {
    bounds.Combine(item.box);
    const b2Vec2 size = item.box.upperBound - item.box.lowerBound;
    extents_.push_back(std::max(size.x, size.y));
  }
  std::nth_element(extents_.begin(), extents_.begin() + extents_.size() / 2, extents_.end());
  const b2Vec2 size = bounds.upperBound - bounds.lowerBound;
  const float cell = std::max({extents_[extents_.size() / 2], 0.25f, size.x / kMaxCells, size.y / kMaxCells});
  origin_ = bounds.lowerBound;
  cellsPerUnit_ = 1.0f / cell;
  columns_ = std::clamp(static_cast<int>(std::ceil(size.x * cellsPerUnit_)), 1, kMaxCells);
  rows_ = std::clamp(static_cast<int>(std::ceil(size.y * cellsPerUnit_)), 1, kMaxCells);

  // A counting sort of the items into the cells they cover.
  starts_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) + 1, 0);
  for (const Item& item : items) {
    const Cells cells = cellsOf(item.box);
    for (int row = cells.row0; row <= cells.row1; ++row) {
      for (int column = cells.column0; column <= cells.column1; ++column) ++starts_[row * columns_ + column + 1];
    }
  }
  for (std::size_t i = 1; i < starts_.size(); ++i) starts_[i] += starts_[i - 1];
  binned_.resize(static_cast<std::size_t>(starts_.back()), Binned{items[0], 0, 0});
  for (const Item& item : items) {
    const Cells cells = cellsOf(item.box);
    for (int row = cells.row0; row <= cells.row1; ++row) {
      for (int column = cells.column0; column <= cells.column1; ++column) {
        // The slot after the cell counts down from the cell's end to its start.
        binned_[static_cast<std::size_t>(--starts_[row * columns_ + column + 1])] = {item, cells.column0, cells.row0};
      }
    }
  }
  // Each cell's start now sits in the slot after it.
  for (std::size_t i = 0; i + 1 < starts_.size(); ++i) starts_[i] = starts_[i + 1];
  starts_.back() = static_cast<int>(binned_.size());
}

template <class Item>
template <class Visit>
void BoxGrid<Item>::visit(const b2AABB& box, const Visit& visit) const {
  const Cells cells = cellsOf(box);
  for (int row = cells.row0; row <= cells.row1; ++row) {
    for (int column = cells.column0; column <= cells.column1; ++column) {
      const int cell = row * columns_ + column;
      for (int i = starts_[cell]; i < starts_[cell + 1]; ++i) {
        const Binned& binned = binned_[i];
        // An item in several cells is visited in the first of them that `box` covers.
        if (std::max(binned.column, cells.column0) != column || std::max(binned.row, cells.row0) != row ||
            !boxesOverlap(binned.item.box, box)) {
          continue;
        }
        visit(binned.item);
      }
    }
  }
}

template <class Item>
typename BoxGrid<Item>::Cells BoxGrid<Item>::cellsOf(const b2AABB& box) const {
  // Clamped in floats first, as a box may reach far beyond the grid or miss it; from -1 up, shifted
  // truncation is the floor.
  auto index = [this](float at, float origin, int count) {
    return static_cast<int>(std::clamp((at - origin) * cellsPerUnit_, -1.0f, static_cast<float>(count)) + 1.0f) - 1;
  };
  Cells cells{index(box.lowerBound.x, origin_.x, columns_), index(box.lowerBound.y, origin_.y, rows_),
              index(box.upperBound.x, origin_.x, columns_), index(box.upperBound.y, origin_.y, rows_)};
  cells.column0 = std::max(cells.column0, 0);
  cells.row0 = std::max(cells.row0, 0);
  cells.column1 = std::min(cells.column1, columns_ - 1);
  cells.row1 = std::min(cells.row1, rows_ - 1);
  return cells;  // empty (first past last) when the box misses the grid
}

}  // namespace qv
