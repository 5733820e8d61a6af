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
  qv::Sprite blue, green, lightYellow, purple, red, yellow, orange, pink;
  /// Its cell's list index.
  std::int32_t stt = 0;
  qv::SpriteRenderer* sprite = nullptr;
  qv::WorldText* text = nullptr;
  bool none = false;
  bool horizontal = false;
  bool vertical = false;
  bool cross = false;
  bool square = false;
  bool effectSquare = false;
  bool effectTgtl = false;
  bool effectTgtr = false;
  bool effectTgbl = false;
  bool effectTgbr = false;
  /// The colour index last computed.
  std::int32_t colorValue = 0;

  void SetColor();
  void ShowValue();
  void TakeDamage();
  void Bom();
  void HorizontalBom();
  void VerticalBom();
  void SquareBom();
  void GetEffect();

  void onEnabled() override;
  void onContactBegin(const qv::Contact& contact) override;
  void onTriggerEnter(qv::Collider& other) override;

 private:
  void breakBlock();
  void showFlash(ObjectPooler* pool, qv::Vec3 at);

  /// The flash the last hit showed; it may have ended since, or gone to another block.
  EffectTouch* flash_ = nullptr;
};
