#include "pieces/ItemPlusBall.h"

#include "platform/core/SceneObject.h"
#include "play/BallControll.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "sound/ControlSound.h"

void ItemPlusBall::ballEntered() {
  if (active) return;  // a second ball in the same step finds it taken
  clearCell();
  ++GameControll::totalBall;
  ++BallControll::ballEndShow;
  if (ObjectPoolerManager::Instance)
    spawnPooledAt(ObjectPoolerManager::Instance->effectPlusBallPooler, transform().position());
  active = true;
  ControlSound::player().PlaySoundPlusBall();
  object().setActive(false);
}
