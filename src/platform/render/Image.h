#pragma once
// A picture in CPU memory: RGBA8 with straight (not premultiplied) alpha, rows top to bottom.
// The bytes are laid out R, G, B, A per pixel, ready to upload as SDL_PIXELFORMAT_RGBA32.

#include <cstdint>
#include <vector>

namespace qv {

/// One pixel; the colour channels are not multiplied by alpha.
struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class Image {
 public:
  /// The largest width or height accepted; bigger requests are refused with a log line.
  static constexpr int kMaxSide = 8192;

  /// An empty picture (0 × 0).
  Image() = default;

  /// A `width` × `height` picture filled with `fill`; a size outside 0..kMaxSide gives an empty picture.
  Image(int width, int height, Rgba8 fill = {});

  /// Width in pixels.
  int width() const { return width_; }

  /// Height in pixels.
  int height() const { return height_; }

  /// True when the picture has no pixels.
  bool empty() const { return pixels_.empty(); }

  /// Bytes from one row to the next.
  int pitch() const { return width_ * 4; }

  /// The pixel at column `x`, row `y`; coordinates outside are clamped to the edge (logged).
  Rgba8& at(int x, int y);

  /// The pixel at column `x`, row `y`; coordinates outside are clamped to the edge (logged).
  const Rgba8& at(int x, int y) const;

  /// All pixels, row by row.
  const Rgba8* pixels() const { return pixels_.data(); }

  /// All pixels, row by row.
  Rgba8* pixels() { return pixels_.data(); }

  /// Copies `source` with its top-left corner at (`x`, `y`); the part falling outside is dropped.
  void copyFrom(const Image& source, int x, int y);

 private:
  int index(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace qv
