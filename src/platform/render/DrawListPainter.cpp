#include "platform/render/DrawListPainter.h"

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextureStore.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// A null `rect` clears the whole target, which SDL does regardless of the clip rectangle.
void fill(SDL_Renderer* renderer, Color color, const SDL_FRect* rect) {
  const SDL_Color c = sdlColor(color);
  SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  if (rect) {
    SDL_RenderFillRectF(renderer, rect);
  } else {
    SDL_RenderClear(renderer);
  }
}

}  // namespace

void DrawListPainter::paint(SDL_Renderer* renderer, const RenderFrame& frame) {
  const Viewport& v = frame.viewport;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  const PixelRect pixels = v.clip();
  // A picture over the whole output leaves no bars: one clear in its background, not a clear and a fill.
  if (pixels == PixelRect{0, 0, v.outputWidth, v.outputHeight}) {
    fill(renderer, frame.background, nullptr);
  } else {
    fill(renderer, frame.bars, nullptr);
    const SDL_FRect picture{v.x, v.y, v.width, v.height};
    fill(renderer, frame.background, &picture);
  }

  const SDL_Rect clip{pixels.x, pixels.y, pixels.w, pixels.h};
  SDL_RenderSetClipRect(renderer, &clip);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  const std::vector<DrawVertex>& source = frame.list.vertices();
  vertices_.resize(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    const DrawVertex& s = source[i];
    vertices_[i] = {{s.position.x, s.position.y}, sdlColor(s.color), {s.uv.x, s.uv.y}};
  }
  const bool software = [renderer] {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }();
  const int* indices = frame.list.indices().data();
  for (const DrawList::Batch& batch : frame.list.batches()) {
    SDL_Texture* texture = frame.textures.texture(batch.texture);
    if (batch.texture.id >= 0 && !texture) continue;  // missing texture: skip rather than draw a solid block
    if (software) {
      drawSoftware(renderer, frame, batch, texture);
    } else {
      drawBatch(renderer, texture, indices + batch.firstIndex, batch.indexCount);
    }
  }
  if (software) copies_.endFrame();
  SDL_RenderSetClipRect(renderer, nullptr);
}

void DrawListPainter::drawBatch(SDL_Renderer* renderer, SDL_Texture* texture, const int* indices, int count) {
  if (count <= 0) return;
  if (SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices, count) !=
          0 &&
      !reported_) {
    reported_ = true;
    log("DrawListPainter: a batch was not drawn: ", SDL_GetError());
  }
}

void DrawListPainter::drawSoftware(SDL_Renderer* renderer, const RenderFrame& frame, const DrawList::Batch& batch,
                                   SDL_Texture* texture) {
  const int* indices = frame.list.indices().data() + batch.firstIndex;
  triangles_.clear();
  int i = 0;
  // Looks at two triangles at a time. When they are no rectangle, only the first is set aside and
  // the window moves on by one triangle, so a rectangle after a lone triangle is still found: with
  // 9 indices, the pair at 0 fails and the pair at 3 is copied.
  for (; i + 6 <= batch.indexCount; i += 3) {
    if (!copyRect(renderer, frame, batch.texture, texture, indices + i)) {
      triangles_.insert(triangles_.end(), indices + i, indices + i + 3);
      continue;
    }
    // Whatever came before the rectangle is drawn before it, to keep the order.
    drawBatch(renderer, texture, triangles_.data(), static_cast<int>(triangles_.size()));
    triangles_.clear();
    // Together with the loop's own step this skips the 6 indices just copied.
    i += 3;
  }
  // Fewer than 6 indices remain, at most one whole triangle, which can't form a pair.
  triangles_.insert(triangles_.end(), indices + i, indices + batch.indexCount);
  drawBatch(renderer, texture, triangles_.data(), static_cast<int>(triangles_.size()));
}

// Copies the two triangles `six` as one rectangle when they make an upright one with one colour and
// unmirrored texture coordinates that follow its sides; false leaves them to be filled as triangles.
bool DrawListPainter::copyRect(SDL_Renderer* renderer, const RenderFrame& frame, TextureHandle handle,
                               SDL_Texture* texture, const int* six) {
  const std::vector<DrawVertex>& v = frame.list.vertices();
  const DrawVertex& first = v[static_cast<std::size_t>(six[0])];
  float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
  for (int k = 1; k < 6; ++k) {
    const Vec2 p = v[static_cast<std::size_t>(six[k])].position;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (!(x1 > x0 && y1 > y0)) return false;
  float us[2] = {0, 0}, vs[2] = {0, 0};  // at the left and right side, the top and bottom
  bool seenU[2] = {false, false}, seenV[2] = {false, false};
  for (int k = 0; k < 6; ++k) {
    const DrawVertex& d = v[static_cast<std::size_t>(six[k])];
    const int right = d.position.x == x0 ? 0 : 1, bottom = d.position.y == y0 ? 0 : 1;
    if ((right && d.position.x != x1) || (bottom && d.position.y != y1)) return false;  // not a corner
    if (!(d.color == first.color)) return false;
    if (seenU[right] ? us[right] != d.uv.x : (us[right] = d.uv.x, seenU[right] = true, false)) return false;
    if (seenV[bottom] ? vs[bottom] != d.uv.y : (vs[bottom] = d.uv.y, seenV[bottom] = true, false)) return false;
  }
  const float u0 = us[0], u1 = us[1], v0 = vs[0], v1 = vs[1];
  // Both triangles must cover half the rectangle each, together all of it.
  auto area = [&v](const int* t) {
    const Vec2 a = v[static_cast<std::size_t>(t[0])].position, b = v[static_cast<std::size_t>(t[1])].position,
               c = v[static_cast<std::size_t>(t[2])].position;
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  };
  const float half = (x1 - x0) * (y1 - y0) * 0.5f;
  if (area(six) != half || area(six + 3) != half) return false;
  // One texel for the whole rectangle (plain colour drawn from a white texel) fills it in that texel's colour.
  const bool oneTexel = texture && u0 == u1 && v0 == v1;
  if (texture && !oneTexel && !(u1 > u0 && v1 > v0)) return false;

  SDL_FRect to{x0, y0, x1 - x0, y1 - y0};
  if (!texture || oneTexel) {
    Color tint = first.color;
    if (const Image& image = frame.textures.image(handle); oneTexel && !image.empty()) {
      const Rgba8 t =
          image.at(std::clamp(static_cast<int>(u0 * static_cast<float>(image.width())), 0, image.width() - 1),
                   std::clamp(static_cast<int>(v0 * static_cast<float>(image.height())), 0, image.height() - 1));
      tint = {tint.r * t.r / 255.0f, tint.g * t.g / 255.0f, tint.b * t.b / 255.0f, tint.a * t.a / 255.0f};
    }
    const SDL_Color c = sdlColor(tint);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &to);
    return true;
  }
  const SDL_Color c = sdlColor(first.color);
  // The software renderer cuts the scaled corner and size to whole pixels apart, which can leave a pixel between
  // rectangles that meet: the copy goes between its edges rounded to whole pixels, and is sized so.
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer, &sx, &sy);
  const float outLeft = std::round(x0 * sx), outRight = std::round(x1 * sx);
  const float outTop = std::round(y0 * sy), outBottom = std::round(y1 * sy);
  to = {outLeft / sx, outTop / sy, (outRight - outLeft) / sx, (outBottom - outTop) / sy};
  const int width = static_cast<int>(outRight - outLeft), height = static_cast<int>(outBottom - outTop);
  if (width <= 0 || height <= 0) return true;  // nothing to see
  const Image& image = frame.textures.image(handle);
  const int left = static_cast<int>(std::lround(u0 * image.width()));
  const int top = static_cast<int>(std::lround(v0 * image.height()));
  const SDL_Rect source{left, top, std::max(1, static_cast<int>(std::lround(u1 * image.width())) - left),
                        std::max(1, static_cast<int>(std::lround(v1 * image.height())) - top)};
  bool opaque = false;
  SDL_Rect part{};
  SDL_Texture* sized = copies_.copy(renderer, frame.textures, handle, source, width, height, opaque, part);
  if (!sized) return false;
  SDL_SetTextureColorMod(sized, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(sized, c.a);
  SDL_SetTextureBlendMode(sized, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(renderer, sized, &part, &to);
  return true;
}

}  // namespace qv
