#include "platform/render/Atlas.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Log.h"

namespace qv {

int Atlas::add(Image image, std::string name) {
  entries_.push_back({std::move(image), std::move(name), {}});
  return count() - 1;
}

// Among duplicate names the lowest id wins.
int Atlas::find(std::string_view name) const {
  for (int id = 0; id < count(); ++id) {
    if (entries_[static_cast<std::size_t>(id)].name == name) return id;
  }
  return -1;
}

PixelRect Atlas::rect(int id) const {
  if (id < 0 || id >= count()) {
    log("Atlas: unknown picture id ", id);
    return {};
  }
  return entries_[static_cast<std::size_t>(id)].rect;
}

UvRect Atlas::uv(int id) const {
  const PixelRect r = rect(id);
  if (packed_.empty() || r.w == 0) return {};
  const float w = static_cast<float>(packed_.width());
  const float h = static_cast<float>(packed_.height());
  return {static_cast<float>(r.x) / w, static_cast<float>(r.y) / h, static_cast<float>(r.x + r.w) / w,
          static_cast<float>(r.y + r.h) / h};
}

int Atlas::layout(int width, int maxHeight, bool& allFit) {
  allFit = true;
  int x = 0;
  int shelfY = 0;
  int shelfHeight = 0;
  for (int id : byHeight_) {
    Entry& entry = entries_[static_cast<std::size_t>(id)];
    const int cellW = entry.image.width() + 2 * kPadding;
    const int cellH = entry.image.height() + 2 * kPadding;
    // Clears the placement from a narrower try; pack reads a zero width as not placed.
    entry.rect = {};
    if (entry.image.empty()) continue;
    // A 60x30 picture needs a 64x34 cell, so at width 64 it fills a shelf exactly and the next
    // shelf starts at y 34.
    if (x + cellW > width) {
      shelfY += shelfHeight;
      x = 0;
      shelfHeight = 0;
    }
    if (cellW > width || shelfY + cellH > maxHeight) {
      allFit = false;
      // Goes on, since a smaller picture later in the order may still fit.
      continue;
    }
    entry.rect = {x + kPadding, shelfY + kPadding, entry.image.width(), entry.image.height()};
    x += cellW;
    shelfHeight = std::max(shelfHeight, cellH);
  }
  return shelfY + shelfHeight;
}

bool Atlas::pack(int maxSize) {
  if (maxSize <= 0 || maxSize > Image::kMaxSide) {
    log("Atlas: size limit ", maxSize, " refused, using ", Image::kMaxSide);
    maxSize = Image::kMaxSide;
  }
  sortByHeight();
  // The power-of-two width (or the limit) whose layout takes the fewest pixels: each is kept in memory and
  // on the GPU.
  int width = maxSize;
  long long fewest = -1;
  for (int tried = 64;; tried *= 2) {
    tried = std::min(tried, maxSize);
    bool fit = false;
    const long long area = static_cast<long long>(tried) * layout(tried, maxSize, fit);
    if (fit && (fewest < 0 || area < fewest)) {
      fewest = area;
      width = tried;
    }
    if (tried == maxSize) break;
  }
  return packAt(width, maxSize);
}

bool Atlas::packRows(int width) {
  if (width <= 0 || width > Image::kMaxSide) {
    log("Atlas: width ", width, " refused, using ", Image::kMaxSide);
    width = Image::kMaxSide;
  }
  sortByHeight();
  return packAt(width, Image::kMaxSide);
}

void Atlas::sortByHeight() {
  // Tallest first keeps the shelves tight.
  byHeight_.resize(entries_.size());
  std::iota(byHeight_.begin(), byHeight_.end(), 0);
  std::stable_sort(byHeight_.begin(), byHeight_.end(), [this](int a, int b) {
    return entries_[static_cast<std::size_t>(a)].image.height() > entries_[static_cast<std::size_t>(b)].image.height();
  });
}

bool Atlas::packAt(int width, int maxHeight) {
  bool allFit = false;
  const int height = layout(width, maxHeight, allFit);
  if (!allFit) {
    for (int id = 0; id < count(); ++id) {
      const Entry& entry = entries_[static_cast<std::size_t>(id)];
      if (entry.rect.w == 0 && !entry.image.empty()) {
        log("Atlas: picture ", id, " (", entry.name, ") does not fit in ", width, "x", maxHeight);
      }
    }
  }

  // Transparent white around the pictures keeps filtered edges from darkening.
  packed_ = Image(width, std::max(height, 1), Rgba8{255, 255, 255, 0});
  for (const Entry& entry : entries_) {
    if (entry.rect.w > 0) blitWithPadding(entry);
  }
  return allFit;
}

void Atlas::blitWithPadding(const Entry& entry) {
  const PixelRect& r = entry.rect;
  const Image& source = entry.image;
  // Clamping repeats the border pixels: for a width of 3, x runs from -2 to 4 and reads columns 0
  // 0 0 1 2 2 2.
  for (int y = -kPadding; y < r.h + kPadding; ++y) {
    const int sy = std::clamp(y, 0, r.h - 1);
    for (int x = -kPadding; x < r.w + kPadding; ++x) {
      const int sx = std::clamp(x, 0, r.w - 1);
      packed_.pixels()[(r.y + y) * packed_.width() + r.x + x] = source.pixels()[sy * r.w + sx];
    }
  }
}

}  // namespace qv
