#include "pieces/Item.h"

#include "game/CellCode.h"
#include "game/GameEvents.h"
#include "game/Layers.h"
#include "game/Layout.h"
#include "game/PlayState.h"
#include "pieces/CameraShake.h"
#include "pieces/EffectTouch.h"
#include "pieces/ScorePopups.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "pools/ObjectPoolerManager.h"
#include "sound/ControlSound.h"

#include <charconv>

namespace {

// Kicks add up, so a chain of blasts shakes harder than one.
constexpr float kLineBlastShake = 0.35f;
constexpr float kAreaBlastShake = 0.45f;

ObjectPoolerManager& pools() { return *ObjectPoolerManager::Instance; }

void setCell(const CellList& list, std::int32_t index, std::int32_t value) {
  if (list && index >= 0 && static_cast<std::size_t>(index) < list->size())
    (*list)[static_cast<std::size_t>(index)] = value;
}

std::int32_t cell(const CellList& list, std::int32_t index) {
  return list && index >= 0 && static_cast<std::size_t>(index) < list->size() ? (*list)[static_cast<std::size_t>(index)]
                                                                              : 0;
}

}  // namespace

// Draws the value as it stands at activation; code that changes it later has to refresh the look
// itself.
void Item::onEnabled() {
  if (none) SetColor();
  ShowValue();
}

void Item::onContactBegin(const qv::Contact&) { TakeDamage(); }

void Item::onTriggerEnter(qv::Collider& other) {
  switch (other.object().layer()) {
    case layers::kExplosion: Bom(); break;
    case layers::kRemoval: object().setActive(false); break;
    case layers::kBeam: TakeDamage(); break;
    default: break;
  }
}

void Item::SetColor() {
  // Value 8 gives 0 and so red, 9 gives blue; -3 gives -3, which the test below skips.
  colorValue = value % 8;  // a remainder: negative numbers keep their look
  const qv::Sprite* looks[] = {&red, &blue, &green, &purple, &orange, &pink, &lightYellow, &yellow};
  if (colorValue >= 0 && sprite) sprite->setSprite(*looks[colorValue]);
}

void Item::ShowValue() {
  if (!text) return;
  // Twelve characters hold the longest 32-bit number, -2147483648, which takes eleven.
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text->setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void Item::TakeDamage() {
  --value;
  GetEffect();
  if (cell(playState.keysDim, stt) == cellcode::kDoubled) setCell(playState.keysDim, stt, cellcode::kSquare);
  setCell(playState.valuesDim, stt, value);
  BlockHit hit;
  gameEvents.blockHit.raise(hit);
  ControlSound::player().PlaySoundTouchItem(hit.chain);
  if (value <= 0) {
    setCell(playState.keysDim, stt, cellcode::kEmpty);
    auto boom = [] { ControlSound::player().PlaySoundBoom(); };
    if (horizontal) {
      boom();
      HorizontalBom();
    }
    if (vertical) {
      boom();
      VerticalBom();
    }
    if (cross) {
      boom();
      HorizontalBom();
      VerticalBom();
    }
    if (square) {
      boom();
      SquareBom();
    }
    breakBlock();
  }
  if (none) SetColor();
  ShowValue();
}

void Item::Bom() {
  if (horizontal) HorizontalBom();
  if (vertical) VerticalBom();
  if (cross) {
    HorizontalBom();
    VerticalBom();
  }
  if (square) SquareBom();
  setCell(playState.keysDim, stt, cellcode::kEmpty);
  breakBlock();
}

void Item::breakBlock() {
  BlockBreak broken;
  gameEvents.blockBroken.raise(broken);
  if (broken.scored && pools().scorePopups) pools().scorePopups->show(transform().position(), broken.points);
  spawnPooledAt(pools().brokenPooler, transform().position());
  object().setActive(false);
}

void Item::HorizontalBom() {
  spawnPooledAt(pools().effectBoomHorizontalPooler, {0, transform().position().y, 0});
  CameraShake::kick(kLineBlastShake);
}

void Item::VerticalBom() {
  spawnPooledAt(pools().effectBoomVerticalPooler, {transform().position().x, layout::kBeamY, 0});
  CameraShake::kick(kLineBlastShake);
}

void Item::SquareBom() {
  spawnPooledAt(pools().effectBoomSquarePooler, transform().position());
  CameraShake::kick(kAreaBlastShake);
}

void Item::GetEffect() {
  const qv::Vec3 at = transform().position();
  // One flash per block: a hit while it still shows starts it over, bright, instead of stacking another.
  if (flash_ && flash_->object().activeInHierarchy() && flash_->shownFor == this) {
    flash_->transform().setPosition(at);
    flash_->restart();
    return;
  }
  if (ObjectPooler* pool = flashPooler()) showFlash(pool, at);
}

ObjectPooler* Item::flashPooler() const {
  if (effectSquare) return pools().effectTouchSquarePooler;
  if (effectTgbl) return pools().effectTouchTgblPlooer;
  if (effectTgbr) return pools().effectTouchTgbrPooler;
  if (effectTgtl) return pools().effectTouchTgtlPlooer;
  if (effectTgtr) return pools().effectTouchTgtrPooler;
  return nullptr;
}

void Item::showFlash(ObjectPooler* pool, qv::Vec3 at) {
  qv::SceneObject* shown = spawnPooledAt(pool, at);
  if (!shown) return;
  flash_ = shown->getComponent<EffectTouch>();
  if (flash_) flash_->shownFor = this;
}
