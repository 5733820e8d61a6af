#include "pieces/ItemPlusBall.h"

#include "game/PlayState.h"
#include "platform/core/SceneObject.h"
#include "pools/ObjectPoolerManager.h"
#include "sound/ControlSound.h"

void ItemPlusBall::ballEntered() {
  if (active) return;  // a second ball in the same step finds it taken
  clearCell();
  ++playState.totalBall;
  ++playState.ballEndShow;
  if (ObjectPoolerManager::Instance)
    spawnPooledAt(ObjectPoolerManager::Instance->effectPlusBallPooler, transform().position());
  active = true;
  ControlSound::player().PlaySoundPlusBall();
  object().setActive(false);
}
