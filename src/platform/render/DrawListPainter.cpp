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
  fill(renderer, frame.bars, nullptr);
  const SDL_FRect picture{v.x, v.y, v.width, v.height};
  fill(renderer, frame.background, &picture);

  const SDL_Rect clip{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                      static_cast<int>(std::lround(v.width)), static_cast<int>(std::lround(v.height))};
  SDL_RenderSetClipRect(renderer, &clip);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  const std::vector<DrawVertex>& source = frame.list.vertices();
  vertices_.resize(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    const DrawVertex& s = source[i];
    vertices_[i] = {{s.position.x, s.position.y}, sdlColor(s.color), {s.uv.x, s.uv.y}};
  }
  const int vertexCount = static_cast<int>(vertices_.size());
  const int* indices = frame.list.indices().data();
  for (const DrawList::Batch& batch : frame.list.batches()) {
    SDL_Texture* texture = frame.textures.texture(batch.texture);
    if (batch.texture.id >= 0 && !texture) continue;  // missing texture: skip rather than draw a solid block
    if (SDL_RenderGeometry(renderer, texture, vertices_.data(), vertexCount, indices + batch.firstIndex,
                           batch.indexCount) != 0 &&
        !reported_) {
      reported_ = true;
      log("DrawListPainter: a batch was not drawn: ", SDL_GetError());
    }
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace qv
