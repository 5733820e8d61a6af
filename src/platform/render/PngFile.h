#pragma once
// Pictures to and from PNG files through SDL2_image.

#include "platform/render/Image.h"

#include <filesystem>

namespace qv {

class PngFile {
 public:
  PngFile() = delete;
  /// Writes `image` to `file`; false (logged) when it can't.
  static bool write(const Image& image, const std::filesystem::path& file);
  /// Reads `file`; an empty picture (logged) when it can't.
  static Image read(const std::filesystem::path& file);
};

}  // namespace qv
