/*
 * Answers each entry in two independent steps: a missing animation doesn't silence the warning.
 */
#include "pieces/Dangreous.h"

#include "pieces/ControlSound.h"
#include "platform/core/SceneObject.h"

void Dangreous::onTriggerEnter(qv::Collider&) {
  if (showAnim) showAnim->setActive(true);
  if (ControlSound::instance) ControlSound::instance->PlaySoundWarning();
}
