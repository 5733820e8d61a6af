#pragma once
// A rectangle that reports a pointer's press, drag, release and leaving. While a handler runs,
// `pointer()` is the pointer it is about: id, output pixels, canvas and world position.

#include "platform/core/Event.h"
#include "platform/ui/UiBehaviour.h"

namespace qv {

class PointerArea : public UiBehaviour {
 public:
  /// A pointer went down on the area.
  Event onPointerDown;
  /// A pointer pressed on the area moved (wherever it is now).
  Event onPointerDrag;
  /// A pointer pressed on the area went up (wherever it is now).
  Event onPointerUp;
  /// A pointer pressed on the area left it.
  Event onPointerExit;

  /// The pointer of the event being raised, or of the last one.
  const UiPointer& pointer() const { return pointer_; }

  /// Marks the area that scripts press (`down`, `drag`, `up`, `exit`, in world coordinates).
  void setScriptTarget(bool target) { scriptTarget_ = target; }
  bool isScriptTarget() const { return scriptTarget_; }

  bool raycastTarget() const override { return true; }
  bool takesPress() const override { return true; }
  bool takesDrag() const override { return true; }
  void pointerDown(const UiPointer& pointer) override;
  void pointerUp(const UiPointer& pointer, bool over) override;
  void pointerExit(const UiPointer& pointer) override;
  void drag(const UiPointer& pointer) override;

 private:
  UiPointer pointer_;
  bool scriptTarget_ = false;
};

}  // namespace qv
