/*
 * Gives a pooled effect its lifetime: each activation can start a timer that deactivates it again,
 * and can sound a laser.
 */
#include "pieces/OffSceneObject.h"

#include "pieces/SwitchOffAfter.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "screens/SettingPause.h"

void OffSceneObject::Off() { object().setActive(false); }

void OffSceneObject::onEnabled() {
  if (offTime) startRoutine(switchOffAfter(object(), timeOff));
  // The sound setting is read only at activation; changing it later does not affect a beam already
  // showing.
  if (lazer && SettingPause::sound && audioLazer) audioLazer->play();
}
