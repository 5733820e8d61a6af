#pragma once
// The main menu's own pictures, drawn once per run: the sound switch on and off.

#include "platform/core/EngineSystem.h"
#include "platform/render/DrawList.h"

namespace qv {
class Engine;
class TextureStore;
}  // namespace qv

class MenuArt : public qv::EngineSystem {
 public:
  /// Draws the pictures and hands them to `textures`.
  explicit MenuArt(qv::TextureStore& textures);

  /// The run's menu art, made on first use; nullptr without a render system.
  static const MenuArt* of(qv::Engine& e);

  /// A switch, 2:1: green with the knob on the right when on, grey with it on the left when off.
  const qv::Sprite& soundSwitch(bool on) const { return on ? switchOn_ : switchOff_; }

 private:
  qv::Sprite switchOn_, switchOff_;
};
