#pragma once
// A tappable element: a press and a release over it click it once. While pressed its image darkens;
// while not interactable it is greyed and ignores touches, though it still hides what lies under it.

#include "platform/core/Event.h"
#include "platform/ui/UiBehaviour.h"

namespace qv {

class UiImage;

class Button : public UiBehaviour {
 public:
  /// Raised once per click.
  Event onClick;

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);
  /// The image whose tint shows the pressed and disabled looks; by default the one on this object.
  void setTargetImage(UiImage* image);

  /// Clicks the button as a tap would; false (and nothing raised) when it is inactive or not interactable.
  bool click();

  bool raycastTarget() const override { return true; }
  bool takesPress() const override { return true; }
  void pointerDown(const UiPointer& pointer) override;
  void pointerUp(const UiPointer& pointer, bool over) override;
  void pointerExit(const UiPointer& pointer) override;
  void pointerEnter(const UiPointer& pointer) override;
  void pressCancelled() override;

 private:
  void showLook();

  UiImage* target_ = nullptr;
  bool interactable_ = true;
  bool pressed_ = false;
  bool over_ = false;
};

}  // namespace qv
