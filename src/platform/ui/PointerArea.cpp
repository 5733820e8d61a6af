/*
 * Turns UI callbacks into events; each handler stores the pointer before raising, because the
 * events carry no arguments and subscribers read it through pointer().
 */
#include "platform/ui/PointerArea.h"

namespace qv {

void PointerArea::pointerDown(const UiPointer& pointer) {
  pointer_ = pointer;
  onPointerDown.raise();
}

void PointerArea::drag(const UiPointer& pointer) {
  pointer_ = pointer;
  onPointerDrag.raise();
}

void PointerArea::pointerUp(const UiPointer& pointer, bool) {
  pointer_ = pointer;
  onPointerUp.raise();
}

void PointerArea::pointerExit(const UiPointer& pointer) {
  pointer_ = pointer;
  onPointerExit.raise();
}

}  // namespace qv
