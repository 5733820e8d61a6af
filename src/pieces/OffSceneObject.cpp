#include "pieces/OffSceneObject.h"

#include "game/PlayState.h"
#include "pieces/SwitchOffAfter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

void OffSceneObject::Off() { object().setActive(false); }

void OffSceneObject::onEnabled() {
  if (offTime) startRoutine(switchOffAfter(object(), timeOff));
  if (lazer && playState.sound && audioLazer) audioLazer->play();
}
