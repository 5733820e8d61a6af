#pragma once
// Packs many small pictures into one, so everything drawn from them shares one texture.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/render/Image.h"

namespace qv {

/// A rectangle in pixels of the packed picture, top-left origin.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

/// A rectangle in texture coordinates (0 to 1), top-left origin.
struct UvRect {
  float u0 = 0;
  float v0 = 0;
  float u1 = 0;
  float v1 = 0;
};

/// `part`, given in the coordinates of `region` (0 to 1 across it), in the coordinates of the whole texture.
constexpr UvRect within(UvRect region, UvRect part) {
  const float w = region.u1 - region.u0, h = region.v1 - region.v0;
  return {region.u0 + part.u0 * w, region.v0 + part.v0 * h, region.u0 + part.u1 * w, region.v0 + part.v1 * h};
}

class Atlas {
 public:
  /// Pixels kept around each picture; filled with the picture's own edge so filtering never bleeds.
  static constexpr int kPadding = 2;

  /// Adds a picture and returns its id (0, 1, 2, ... in the order added); `name` is optional.
  int add(Image image, std::string name = {});

  /// Lays out every picture added so far on shelves, at most `maxSize` pixels on each side, as few pixels as a
  /// power-of-two width allows; false (logged) when some did not fit, which then have an empty rectangle.
  bool pack(int maxSize);
  /// Lays them out on shelves exactly `width` wide, as tall as they need.
  bool packRows(int width);

  /// How many pictures were added.
  int count() const { return static_cast<int>(entries_.size()); }

  /// The id of the picture added under `name`, or -1.
  int find(std::string_view name) const;

  /// Where picture `id` sits in the packed picture; empty for an unknown id or before packing.
  PixelRect rect(int id) const;

  /// The texture coordinates of picture `id`; all zero for an unknown id or before packing.
  UvRect uv(int id) const;

  /// The packed picture (empty before packing).
  const Image& image() const { return packed_; }
  /// Hands the packed picture over without copying it; the atlas keeps the layout, its picture is empty.
  Image takeImage() { return std::exchange(packed_, Image()); }

 private:
  struct Entry {
    Image image;
    std::string name;
    PixelRect rect;
  };

  void sortByHeight();
  bool packAt(int width, int maxHeight);
  /// Places the entries on shelves `width` wide; returns the height used and whether all fit in `maxHeight`.
  int layout(int width, int maxHeight, bool& allFit);
  void blitWithPadding(const Entry& entry);

  std::vector<Entry> entries_;
  std::vector<int> byHeight_;
  Image packed_;
};

}  // namespace qv
