#include "screens/LeaveLevel.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "play/BallControll.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "sound/ControlSound.h"

void LeaveLevel(qv::Engine& engine) {
  engine.time().setTimeScale(1);
  ControlSound::player().PlaySoundButton();
  if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance) {
    pools->OffAllObject();
    pools->transform().setPosition({0, 0, 0});
  }
  BallControll::duplicate = 1;
  if (GameControll::instane && GameControll::instane->x2) GameControll::instane->x2->setActive(false);
}
