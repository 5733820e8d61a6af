#pragma once
// A numbered block: a square or a half-cell triangle, optionally carrying a bomb. Every hit lowers its
// number; at zero it breaks, sets off its bomb, scores and goes back to its pool.

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

#include <cstdint>

namespace qv {
class SpriteRenderer;
class WorldText;
}  // namespace qv
class EffectTouch;
class ObjectPooler;

class Item : public qv::Component {
 public:
  /// The number shown: the hits still needed to break it.
  std::int32_t value = 0;
  /// The eight colour looks, chosen by `value` modulo 8 (set on the template).
  qv::Sprite blue, green, lightYellow, purple, red, yellow, orange, pink;
  /// Its cell's list index.
  std::int32_t stt = 0;
  /// Shows the current colour look.
  qv::SpriteRenderer* sprite = nullptr;
  /// Shows `value`.
  qv::WorldText* text = nullptr;
  /// Carries no bomb; only then does its colour follow its value.
  bool none = false;
  /// A row bomb.
  bool horizontal = false;
  /// A column bomb.
  bool vertical = false;
  /// A row-and-column bomb.
  bool cross = false;
  /// An area bomb.
  bool square = false;
  /// Its hit flash has the square outline.
  bool effectSquare = false;
  /// Its hit flash has the top-left triangle outline.
  bool effectTgtl = false;
  /// Its hit flash has the top-right triangle outline.
  bool effectTgtr = false;
  /// Its hit flash has the bottom-left triangle outline.
  bool effectTgbl = false;
  /// Its hit flash has the bottom-right triangle outline.
  bool effectTgbr = false;
  /// The colour index last computed.
  std::int32_t colorValue = 0;

  /// Recolours by `value` modulo 8; a negative remainder leaves the look alone.
  void SetColor();
  /// Writes `value` into `text` as a plain decimal.
  void ShowValue();
  /// One hit: lowers `value`, flashes, stores the cell, plays the hit sound, and breaks the block at zero.
  void TakeDamage();
  /// Broken outright by an explosion: sets off its own bomb, empties its cell, scores, and goes back to its pool.
  void Bom();
  /// Sets off the row explosion on this block's row.
  void HorizontalBom();
  /// Sets off the column explosion on this block's column.
  void VerticalBom();
  /// Sets off the area explosion where this block stands.
  void SquareBom();
  /// Shows the hit flash of this block's shape.
  void GetEffect();
  /// The pool its hit flash comes from; nullptr for a block that shows none.
  ObjectPooler* flashPooler() const;

  /// Recolours (when it carries no bomb) and shows its value.
  void onEnabled() override;
  /// A ball's contact: one hit.
  void onContactBegin(const qv::Contact& contact) override;
  /// An explosion breaks it, a removal volume puts it away silently, a laser beam is one hit.
  void onTriggerEnter(qv::Collider& other) override;

 private:
  void breakBlock();
  void showFlash(ObjectPooler* pool, qv::Vec3 at);

  /// The flash the last hit showed; it may have ended since, or gone to another block.
  EffectTouch* flash_ = nullptr;
};
