#include "pieces/Dangreous.h"

#include "platform/core/SceneObject.h"
#include "sound/ControlSound.h"

void Dangreous::onTriggerEnter(qv::Collider&) {
  if (showAnim) showAnim->setActive(true);
  ControlSound::player().PlaySoundWarning();
}
