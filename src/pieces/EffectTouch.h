#pragma once
// The hit flash: an outline of the block that shows for a moment, then grows and fades out, and goes
// back to its pool.

#include "platform/core/Component.h"

namespace qv {
class SpriteRenderer;
}
class Item;

class EffectTouch : public qv::Component {
 public:
  /// The flash sprite, an outline of the block's shape.
  qv::SpriteRenderer* spriteRenderer = nullptr;
  /// Current opacity, 0 to 1.
  float colora = 1;
  /// Current scale factor.
  float scale = 1;
  /// Seconds the grow-and-fade takes.
  float timeDuration = 1;

  /// The block whose hit started the flash; a block restarts only its own.
  const Item* shownFor = nullptr;

  /// Starts the flash from opaque and full size.
  void onEnabled() override;
  /// Starts the running flash over from opaque and full size.
  void restart();

 private:
  qv::Routine flash();
  void show();
};
