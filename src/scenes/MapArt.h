#pragma once
// The level map's own pictures, drawn once per run and packed into one texture: the path's dots, the
// glow of the current level's marker, the buttons' sockets, the close arrow and the sky behind the map.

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
  /// A flat disc with a soft edge, white: the recess a button sits in.
  const qv::Sprite& socket() const { return socket_; }
  /// An arrow pointing left, white with a dark halo.
  const qv::Sprite& arrow() const { return arrow_; }
  /// A small four-pointed sparkle, white.
  const qv::Sprite& sparkle() const { return sparkle_; }
  /// The sky behind the map, in colour: deep at the top, lighter towards the bottom.
  const qv::Sprite& sky() const { return sky_; }

 private:
  qv::Sprite dot_, glow_, socket_, arrow_, sparkle_, sky_;
};
