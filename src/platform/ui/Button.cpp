/*
 * Turns pointer events into clicks and a tint. A pointer click needs a press while interactable
 * and a release over the button; disabling or cancelling in between drops it.
 */
#include "platform/ui/Button.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace qv {
namespace {

constexpr Color kNormal{1, 1, 1, 1};
constexpr Color kPressed{0.75f, 0.75f, 0.75f, 1};
constexpr Color kDisabled{0.6f, 0.6f, 0.6f, 0.6f};

}  // namespace

void Button::setInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  showLook();
}

void Button::setTargetImage(UiImage* image) {
  // Gives the old image its normal tint back, or it would keep a pressed or disabled look.
  if (target_) target_->setTint(kNormal);
  target_ = image;
  showLook();
}

bool Button::click() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  onClick.raise();
  return true;
}

void Button::pointerDown(const UiPointer&) {
  if (!interactable_) return;
  pressed_ = true;
  over_ = true;
  showLook();
}

void Button::pointerUp(const UiPointer&, bool over) {
  const bool wasPressed = pressed_;
  pressed_ = false;
  showLook();
  if (wasPressed && over) click();
}

void Button::pointerExit(const UiPointer&) {
  over_ = false;
  showLook();
}

void Button::pointerEnter(const UiPointer&) {
  over_ = true;
  showLook();
}

void Button::pressCancelled() {
  pressed_ = false;
  showLook();
}

void Button::showLook() {
  // Falls back to the button's own image, also after setTargetImage(nullptr).
  if (!target_) target_ = object().getComponent<UiImage>();
  if (!target_) return;
  // Dragging off a held button restores the normal tint without dropping the press; dragging back
  // darkens it again.
  target_->setTint(!interactable_ ? kDisabled : (pressed_ && over_) ? kPressed : kNormal);
}

}  // namespace qv
