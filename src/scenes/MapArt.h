#pragma once
// The level map's pictures, drawn once per run and packed into one texture, so the whole list draws from
// it and the digit texture alone: the buttons, their stars and padlocks, the path's dots, the glow of the
// current level's marker, the close arrow and the sky behind the map.

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawList.h"

namespace qv {
class Engine;
class TextureStore;
}  // namespace qv

class MapArt : public qv::EngineSystem {
 public:
  /// Draws and packs the pictures and hands the packed one to `textures`.
  explicit MapArt(qv::TextureStore& textures);

  /// The run's map art, made on first use; nullptr without a render system.
  static const MapArt* of(qv::Engine& e);

  /// A round dot of the path, white.
  const qv::Sprite& dot() const { return dot_; }
  /// A soft glowing ring with a clear middle, white.
  const qv::Sprite& glow() const { return glow_; }
  /// A level button: a bevelled disc, white for tinting.
  const qv::Sprite& disc() const { return disc_; }
  /// A star, bright when `earned`, a dark empty slot otherwise; greyscale, tinted by the image's colour.
  const qv::Sprite& star(bool earned) const { return earned ? starOn_ : starOff_; }
  /// A closed padlock.
  const qv::Sprite& padlock() const { return padlock_; }
  /// An arrow pointing left, white with a dark halo.
  const qv::Sprite& arrow() const { return arrow_; }
  /// A small four-pointed sparkle, white.
  const qv::Sprite& sparkle() const { return sparkle_; }
  /// The sky behind the map, in colour: deep at the top, lighter towards the bottom.
  const qv::Sprite& sky() const { return sky_; }

 private:
  qv::Sprite dot_, glow_, disc_, starOn_, starOff_, padlock_, arrow_, sparkle_, sky_;
};
