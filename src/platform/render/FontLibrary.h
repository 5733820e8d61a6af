#pragma once
// The text font (DejaVu Sans Bold unless the settings name another file), opened through SDL2_ttf at the
// pixel sizes asked for. Text comes out white on transparent, so a renderer's colour tints it.
// A missing or unreadable font file is logged once with its path; text then draws nothing.

#include "platform/render/Image.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// NOLINTNEXTLINE(bugprone-reserved-identifier,modernize-use-using): SDL_ttf's own declaration, word for word.
typedef struct _TTF_Font TTF_Font;

namespace qv {

/// Vertical measures of the font at one size, in pixels.
struct FontMetrics {
  int ascent = 0;       ///< from the top of a line to the baseline
  int height = 0;       ///< of one line of rendered text
  int lineSkip = 0;     ///< from one baseline to the next
  int digitHeight = 0;  ///< of the digits above the baseline
};

class FontLibrary {
 public:
  /// Where Debian's fonts-dejavu-core puts the game's font.
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit FontLibrary(std::filesystem::path path = kDefaultPath);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The font file in use.
  const std::filesystem::path& path() const { return path_; }
  /// Whether the font opens at `pixelSize` (an em of that many pixels).
  bool usable(int pixelSize = 32);
  /// The vertical measures at `pixelSize`; all zero when the font is unusable.
  FontMetrics metrics(int pixelSize);
  /// How far the pen moves after `character`, in pixels; 0 when the font lacks it.
  int advance(char32_t character, int pixelSize);
  /// `text` (UTF-8, lines split at '\n') rendered white at `pixelSize`; empty when it can't be.
  Image render(std::string_view text, int pixelSize);
  /// How many texts have been rendered so far.
  std::uint64_t renderCount() const { return renders_; }

 private:
  TTF_Font* font(int pixelSize);

  std::filesystem::path path_;
  std::vector<std::pair<int, TTF_Font*>> fonts_;  // by pixel size
  std::string scratch_;                           // the text with its terminating zero for SDL2_ttf
  bool ttfReady_ = false;
  bool reported_ = false;
  std::uint64_t renders_ = 0;
};

}  // namespace qv
