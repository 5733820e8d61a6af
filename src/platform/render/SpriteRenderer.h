#pragma once
// Draws a sprite centred on its object, tinted by its colour, turned and scaled with the object.

#include "platform/render/Renderer.h"

namespace qv {

struct Affine2;

class SpriteRenderer : public Renderer {
 public:
  /// The picture; with none, a set size draws a plain rectangle of the colour.
  const Sprite& sprite() const { return sprite_; }
  void setSprite(Sprite sprite) { sprite_ = sprite; }
  /// Mirror left to right.
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  /// Mirror top to bottom.
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }
  /// Size in world units before the object's scale; (0, 0) takes it from the sprite's pixels.
  Vec2 size() const { return size_; }
  void setSize(Vec2 worldUnits) { size_ = worldUnits; }
  /// Sprite pixels per world unit, for a sprite drawn at its own size.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void setPixelsPerUnit(float pixels);
  /// The size it draws at, before the object's scale.
  Vec2 drawnSize() const;
  /// Draws the sprite in nine pieces: corners `pixels` sprite pixels square keep their size (at pixelsPerUnit)
  /// while the edges and the middle stretch, so a rounded panel keeps its corners. 0 draws it whole.
  float sliceBorder() const { return sliceBorder_; }
  void setSliceBorder(float pixels) { sliceBorder_ = pixels > 0 ? pixels : 0; }

  /// Draws only the part inside the world rectangle from `low` to `high` (an effect kept inside its window), for
  /// a sprite standing upright or turned by quarter turns; a sprite turned otherwise is drawn whole.
  void setClip(Vec2 low, Vec2 high);

  void draw(RenderContext& context) override;

 private:
  void drawSliced(RenderContext& context, DrawKey key, Vec2 half, UvRect uv);
  bool clip(const Affine2& place, Vec2& low, Vec2& high, UvRect& uv) const;

  Sprite sprite_;
  Vec2 size_;
  float pixelsPerUnit_ = 100;
  float sliceBorder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  bool clipped_ = false;
  Vec2 clipLow_;
  Vec2 clipHigh_;
};

}  // namespace qv
