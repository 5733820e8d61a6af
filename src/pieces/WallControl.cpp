/*
 * Plays the flicker when a contact begins, whatever touched the wall; without an animator nothing
 * happens.
 */
#include "pieces/WallControl.h"

#include "platform/render/Animator.h"

void WallControl::onContactBegin(const qv::Contact&) {
  if (anim) anim->play("wallFlicker");
}
