#pragma once
// Base of the components that make up a screen UI: they draw into the UI pass, may take touches, and
// are laid out by the RectTransform on their object. The UI system walks the canvases once a frame,
// draws their elements in hierarchy order (later siblings on top) and routes pointers to them.
//
// Routing: a press goes to the topmost raycast target under the pointer; from there, the nearest element
// up the hierarchy that takes presses gets the press and the nearest that takes drags gets the drag.

#include "platform/core/Component.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiRect.h"

namespace qv {

class RectTransform;
class UiPainter;

class UiBehaviour : public Component {
 public:
  /// Found on its object by kind (ComponentKind), not by dynamic_cast.
  static constexpr ComponentKind kKind = ComponentKind::uiBehaviour;
  using KindBase = UiBehaviour;
  UiBehaviour() : Component(kKind) {}

  /// The RectTransform on the same object, or nullptr (the element then fills its parent).
  RectTransform* rectTransform() const;

  /// Draws the element into `screenRect` (output pixels).
  virtual void draw(UiPainter&, const UiRect& /*screenRect*/) {}
  /// Whether the element's rectangle catches pointers (and so hides what lies under it).
  virtual bool raycastTarget() const { return false; }
  /// Whether the element's children are cut to its rectangle, for drawing and for touches.
  virtual bool clipsChildren() const { return false; }

  /// Whether the element handles a press: down, up, exit and enter.
  virtual bool takesPress() const { return false; }
  /// Whether the element handles a drag.
  virtual bool takesDrag() const { return false; }
  /// A press began on the element.
  virtual void pointerDown(const UiPointer&) {}
  /// The press ended; `over` says whether the pointer is still over the element.
  virtual void pointerUp(const UiPointer&, bool /*over*/) {}
  /// The pressing pointer left the element.
  virtual void pointerExit(const UiPointer&) {}
  /// The pressing pointer came back over the element.
  virtual void pointerEnter(const UiPointer&) {}
  /// The press or drag ends without an up: a drag element further up took the pointer over, or the
  /// element went inactive.
  virtual void pressCancelled() {}
  /// A drag began; for an element that also takes the press this is at once, else past the drag threshold.
  virtual void dragBegin(const UiPointer&) {}
  /// The dragging pointer moved.
  virtual void drag(const UiPointer&) {}
  /// The dragging pointer went up.
  virtual void dragEnd(const UiPointer&) {}

  /// Lets the UI system forget the element while it is inactive (pressCancelled tells the element).
  void onDisabled() final;

 private:
  mutable RectTransform* rect_ = nullptr;
};

}  // namespace qv
