#include "pieces/ItemPlusBall.h"

#include "level/GameControll.h"
#include "pieces/ControlSound.h"
#include "pieces/ObjectPoolerManager.h"
#include "platform/core/SceneObject.h"
#include "play/BallControll.h"

void ItemPlusBall::BallEntered() {
  if (active) return;  // a second ball in the same step finds it taken
  ClearCell();
  ++GameControll::totalBall;
  ++BallControll::ballEndShow;
  if (ObjectPoolerManager::Instance)
    SpawnPooledAt(ObjectPoolerManager::Instance->effectPlusBallPooler, transform().position());
  active = true;
  if (ControlSound::instance) ControlSound::instance->PlaySoundPlusBall();
  object().setActive(false);
}
