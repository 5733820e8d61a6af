#include "pieces/ItemLaser.h"

#include "game/Layout.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "pools/ObjectPoolerManager.h"
#include "sound/ControlSound.h"

void ItemLaser::ballEntered() {
  active = true;
  ControlSound::player().PlaySoundLazer();
  if (anim) anim->play("lazerCross");
  if (horizontal) LaserHorizontal();
  if (vertical) LaserVertical();
  if (cross) {
    LaserHorizontal();
    LaserVertical();
  }
}

void ItemLaser::LaserHorizontal() {
  if (!ObjectPoolerManager::Instance) return;
  spawnPooledAt(ObjectPoolerManager::Instance->effectLazerHorizontalPooler, {0, transform().position().y, 0});
}

void ItemLaser::LaserVertical() {
  if (!ObjectPoolerManager::Instance) return;
  spawnPooledAt(ObjectPoolerManager::Instance->effectLazerVerticalPooler,
                {transform().position().x, layout::kBeamY, 0});
}
