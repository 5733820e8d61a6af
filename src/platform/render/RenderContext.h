#pragma once
// What a world renderer draws with during one frame.

#include "platform/render/Projection.h"

namespace qv {

class DrawList;
class FontLibrary;
class GlyphAtlas;
class PicturePages;
class SortingLayers;
class TextureStore;

struct RenderContext {
  DrawList& list;               ///< this frame's geometry
  TextureStore& textures;       ///< for textures a renderer makes itself (text)
  FontLibrary& fonts;           ///< the text font
  GlyphAtlas& glyphs;           ///< the shared texture of digits and signs
  PicturePages& pages;          ///< where rendered texts are kept
  const SortingLayers& layers;  ///< the sorting-layer table
  Projection projection;        ///< world to output pixels through the main camera
};

}  // namespace qv
