#pragma once
// A horizontal slider from 0 (left) to 1 (right). A press jumps the value to the pointer (or grabs the
// handle where it was touched) and a drag follows the pointer along the track; one pointer at a time. The handle and
// fill rectangles, when given, are anchored to the value.

#include "platform/core/Event.h"
#include "platform/ui/UiBehaviour.h"

namespace qv {

class Slider : public UiBehaviour {
 public:
  /// Raised after every change of the value.
  Event onValueChanged;
  /// Raised when a press begins, after the value has moved to the pointer.
  Event onPointerDown;
  /// Raised when the press ends.
  Event onPointerUp;
  /// Raised when the UI takes a press away without a release (the slider hidden, a modal view over it).
  Event onPressCancelled;

  float value() const { return value_; }
  /// Sets the value, clamped to 0..1, and raises onValueChanged when it changed.
  void setValue(float value);
  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable) { interactable_ = interactable; }
  /// The handle, a child of the track area; its anchors follow the value.
  void setHandle(RectTransform* handle);
  /// The filled part of the track; its right anchor follows the value.
  void setFill(RectTransform* fill);

  /// Marks the slider that scripts move (`slider-down`, `slider`, `slider-up`).
  void setScriptTarget(bool target) { scriptTarget_ = target; }
  bool isScriptTarget() const { return scriptTarget_; }
  /// A press at `value`, as a finger would make it; false when inactive or not interactable.
  bool press(float value);
  /// The end of a press.
  void release();
  /// Whether a press is holding the slider.
  bool pressed() const { return pressed_; }

  bool raycastTarget() const override { return true; }
  bool takesPress() const override { return true; }
  bool takesDrag() const override { return true; }
  void pointerDown(const UiPointer& pointer) override;
  void pointerUp(const UiPointer& pointer, bool over) override;
  void drag(const UiPointer& pointer) override;
  void pressCancelled() override;

 private:
  float valueAt(float screenX) const;
  void placeParts();

  float value_ = 0;
  bool interactable_ = true;
  bool scriptTarget_ = false;
  bool pressed_ = false;
  int holder_ = 0;        // the pointer of the press: while it holds the slider, other fingers move nothing
  float grabOffset_ = 0;  // output pixels from the pointer to the handle's centre
  RectTransform* handle_ = nullptr;
  RectTransform* fill_ = nullptr;
};

}  // namespace qv
