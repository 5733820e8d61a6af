#pragma once
// Pictures that arrive as bytes (PNG or JPEG), told apart and measured from their header before anything
// is decoded, so a picture too large or of the wrong kind costs nothing.

#include "platform/render/Image.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// What a picture's header says.
struct PictureHeader {
  enum class Format { png, jpeg };
  Format format = Format::png;  ///< the kind of picture
  int width = 0;                ///< in pixels
  int height = 0;               ///< in pixels
  bool inks = false;            ///< a JPEG in print inks (CMYK or YCCK) rather than light
};

class PictureBytes {
 public:
  PictureBytes() = delete;
  /// The header of PNG or JPEG bytes as their decoder reads it; nothing for any other bytes, a header cut short
  /// or one the decoder refuses.
  static std::optional<PictureHeader> inspect(std::string_view bytes);
  /// Decodes PNG or JPEG bytes into a picture; an empty picture (logged) when they don't decode.
  static Image decode(std::string_view bytes);
  /// Decodes PNG or JPEG bytes without logging, so any thread may call it; an empty picture and the reason in
  /// `failure` when they don't decode.
  static Image decode(std::string_view bytes, std::string& failure);
};

}  // namespace qv
