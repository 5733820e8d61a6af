/*
 * Stores pixels row by row and guards access to them: bad sizes give an empty picture, stray
 * coordinates are clamped, and copies are cut to fit.
 */
#include "platform/render/Image.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace qv {

Image::Image(int width, int height, Rgba8 fill) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    log("Image: size ", width, "x", height, " refused, using an empty image");
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

int Image::index(int x, int y) const {
  // Clamping needs at least one pixel, so both at() versions deal with an empty picture before
  // calling this. In a picture 10 wide, x = 12 becomes 9.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    log("Image: pixel ", x, ",", y, " outside ", width_, "x", height_, ", clamped");
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
  }
  return y * width_ + x;
}

Rgba8& Image::at(int x, int y) {
  static Rgba8 nowhere;
  if (empty()) {
    log("Image: pixel ", x, ",", y, " asked of an empty image");
    nowhere = {};
    return nowhere;
  }
  return pixels_[static_cast<std::size_t>(index(x, y))];
}

const Rgba8& Image::at(int x, int y) const {
  static const Rgba8 nowhere;
  if (empty()) {
    log("Image: pixel ", x, ",", y, " asked of an empty image");
    return nowhere;
  }
  return pixels_[static_cast<std::size_t>(index(x, y))];
}

void Image::copyFrom(const Image& source, int x, int y) {
  // The overlap in this picture's coordinates: a source 5 wide at x = -2 covers columns 0 to 2,
  // read from its column 2 on.
  const int x0 = std::max(0, x);
  const int y0 = std::max(0, y);
  const int x1 = std::min(width_, x + source.width());
  const int y1 = std::min(height_, y + source.height());
  // A negative width would give std::copy a reversed range; without rows the loop simply doesn't
  // run.
  if (x0 >= x1) return;
  for (int row = y0; row < y1; ++row) {
    const Rgba8* from = source.pixels() + (row - y) * source.width() + (x0 - x);
    std::copy(from, from + (x1 - x0), pixels_.data() + row * width_ + x0);
  }
}

}  // namespace qv
