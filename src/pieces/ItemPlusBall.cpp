#include "pieces/ItemPlusBall.h"

#include "platform/core/SceneObject.h"
#include "play/BallControll.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "sound/ControlSound.h"

void ItemPlusBall::BallEntered() {
  if (active) return;  // a second ball in the same step finds it taken
  ClearCell();
  ++GameControll::totalBall;
  ++BallControll::ballEndShow;
  if (ObjectPoolerManager::Instance)
    SpawnPooledAt(ObjectPoolerManager::Instance->effectPlusBallPooler, transform().position());
  active = true;
  ControlSound::player().PlaySoundPlusBall();
  object().setActive(false);
}
