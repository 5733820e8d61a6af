/*
 * Opens the font file once per pixel size on demand and renders or measures text with it. The
 * public calls go through font(), which starts SDL2_ttf at the first need and keeps what it opens
 * until the destructor. The first failure sets reported_, which both limits the logging to one
 * line and stops further attempts to open a size.
 */
#include "platform/render/FontLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/SurfaceConversion.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <system_error>

namespace qv {
namespace {

constexpr int kMaxPixelSize = 512;

}  // namespace

// A missing file sets reported_ at once, so font() returns nullptr without starting SDL2_ttf.
FontLibrary::FontLibrary(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path_, ec)) {
    reported_ = true;
    log("FontLibrary: the font '", path_.string(),
        "' is missing; install fonts-dejavu-core or name another .ttf as fontPath in the settings; "
        "text will not be drawn");
  }
}

FontLibrary::~FontLibrary() {
  // Fonts must be closed before TTF_Quit(), which is called only if TTF_Init() succeeded.
  for (auto& entry : fonts_) TTF_CloseFont(entry.second);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* FontLibrary::font(int pixelSize) {
  // Clamped before the lookup, so requests for 600 and 512 share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  for (auto& entry : fonts_) {
    if (entry.first == pixelSize) return entry.second;
  }
  // Checked after the lookup: sizes opened before a failure keep working.
  if (reported_) return nullptr;
  if (!ttfReady_) {
    if (TTF_Init() != 0) {
      reported_ = true;
      log("FontLibrary: SDL2_ttf does not start: ", TTF_GetError(), "; text will not be drawn");
      return nullptr;
    }
    ttfReady_ = true;
  }
  TTF_Font* opened = TTF_OpenFont(path_.string().c_str(), pixelSize);
  if (!opened) {
    reported_ = true;
    log("FontLibrary: cannot open the font '", path_.string(), "' (", TTF_GetError(),
        "); name another .ttf as fontPath in the settings; text will not be drawn");
    return nullptr;
  }
  TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
  fonts_.emplace_back(pixelSize, opened);
  return opened;
}

bool FontLibrary::usable(int pixelSize) { return font(pixelSize) != nullptr; }

FontMetrics FontLibrary::metrics(int pixelSize) {
  TTF_Font* f = font(pixelSize);
  if (!f) return {};
  FontMetrics m;
  m.ascent = TTF_FontAscent(f);
  m.height = TTF_FontHeight(f);
  m.lineSkip = TTF_FontLineSkip(f);
  int minX, maxX, minY, maxY, advance;
  // The top of '0' above the baseline stands for all digits; if it can't be measured, digitHeight
  // stays 0.
  if (TTF_GlyphMetrics32(f, U'0', &minX, &maxX, &minY, &maxY, &advance) == 0) m.digitHeight = maxY;
  return m;
}

int FontLibrary::advance(char32_t character, int pixelSize) {
  TTF_Font* f = font(pixelSize);
  // Asked first because SDL2_ttf would otherwise measure the font's substitute for a missing
  // character.
  if (!f || !TTF_GlyphIsProvided32(f, character)) return 0;
  int minX, maxX, minY, maxY, advance = 0;
  TTF_GlyphMetrics32(f, character, &minX, &maxX, &minY, &maxY, &advance);
  return advance;
}

Image FontLibrary::render(std::string_view text, int pixelSize) {
  TTF_Font* f = font(pixelSize);
  if (!f || text.empty()) return {};
  scratch_.assign(text);
  const SDL_Color white{255, 255, 255, 255};
  const bool multiline = text.find('\n') != std::string_view::npos;
  // A wrap width of 0 breaks lines only at '\n'; the plain call doesn't split lines.
  SDL_Surface* surface = multiline ? TTF_RenderUTF8_Blended_Wrapped(f, scratch_.c_str(), white, 0)
                                   : TTF_RenderUTF8_Blended(f, scratch_.c_str(), white);
  if (!surface) {
    log("FontLibrary: cannot render '", text, "': ", TTF_GetError());
    return {};
  }
  // Counts successful renders only; empty text and failures have returned by now.
  ++renders_;
  Image image = SurfaceConversion::toImage(surface);
  SDL_FreeSurface(surface);
  return image;
}

}  // namespace qv
