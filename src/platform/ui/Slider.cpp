#include "platform/ui/Slider.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace qv {

void Slider::setValue(float value) {
  // std::clamp lets NaN through, and NaN equals nothing, so the change test below would pass on
  // every call.
  const float clamped = std::isnan(value) ? 0 : std::clamp(value, 0.0f, 1.0f);
  if (clamped == value_) return;
  value_ = clamped;
  placeParts();
  onValueChanged.raise();
}

void Slider::setHandle(RectTransform* handle) {
  handle_ = handle;
  placeParts();
}

void Slider::setFill(RectTransform* fill) {
  fill_ = fill;
  placeParts();
}

void Slider::placeParts() {
  if (handle_) {
    const Vec2 min = handle_->anchorMin();
    const Vec2 max = handle_->anchorMax();
    // Equal x anchors make the handle move without stretching.
    handle_->setAnchors({value_, min.y}, {value_, max.y});
  }
  if (fill_) fill_->setAnchors(fill_->anchorMin(), {value_, fill_->anchorMax().y});
}

float Slider::valueAt(float screenX) const {
  // The track is the handle's parent when there is a handle, else the slider itself.
  const RectTransform* track = rectTransform();
  if (handle_ && handle_->object().parent()) {
    if (const auto* area = handle_->object().parent()->getComponent<RectTransform>()) track = area;
  }
  // Without a laid-out track there is nothing to divide by, so the value stays.
  if (!track || track->screenRect().width <= 0) return value_;
  const UiRect& r = track->screenRect();
  return (screenX - r.x) / r.width;
}

bool Slider::press(float value) {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  pressed_ = true;
  setValue(value);
  onPointerDown.raise();
  return true;
}

void Slider::release() {
  pressed_ = false;
  onPointerUp.raise();
}

void Slider::pressCancelled() {
  if (!pressed_) return;
  pressed_ = false;
  onPressCancelled.raise();
}

void Slider::pointerDown(const UiPointer& pointer) {
  if (pressed_) return;
  holder_ = pointer.pointerId;
  grabOffset_ = 0;
  if (handle_ && handle_->screenRect().contains(pointer.screen)) {
    grabOffset_ = handle_->screenRect().center().x - pointer.screen.x;
  }
  press(valueAt(pointer.screen.x + grabOffset_));
}

void Slider::drag(const UiPointer& pointer) {
  if (pressed_ && pointer.pointerId == holder_) setValue(valueAt(pointer.screen.x + grabOffset_));
}

void Slider::pointerUp(const UiPointer& pointer, bool) {
  if (pressed_ && pointer.pointerId == holder_) release();
}

}  // namespace qv
