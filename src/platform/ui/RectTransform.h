#pragma once
// Where a UI element sits inside its parent's rectangle: anchors, pivot, size and offset, in reference
// pixels of the canvas (1080 × 1920, y up). The object's transform scale multiplies the rectangle about
// its pivot; the transform's position and rotation are not used by the UI.
//
// The anchors are fractions of the parent's rectangle (0, 0 bottom-left, 1, 1 top-right). The element's
// size is the anchor box's size plus `sizeDelta`; its pivot sits at the pivot point of the anchor box
// moved by `anchoredPosition`.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace qv {

class Canvas;

/// How a rectangle maps to the canvas: the canvas point of its local rectangle's lowest corner, its size
/// in local units and the canvas units per local unit.
struct LayoutFrame {
  Vec2 origin;
  Vec2 size;
  Vec2 scale{1, 1};
};

class RectTransform : public Component {
 public:
  /// Found on its object by kind (ComponentKind), not by dynamic_cast.
  static constexpr ComponentKind kKind = ComponentKind::rectTransform;
  using KindBase = RectTransform;
  RectTransform() : Component(kKind) {}

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  /// Sets both anchors: fractions of the parent's rectangle.
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  /// The point of the element that `anchoredPosition` places: (0, 0) bottom-left, (1, 1) top-right.
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 pivot) { pivot_ = pivot; }
  /// Size beyond the anchor box (the whole size when both anchors are equal).
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 size) { sizeDelta_ = size; }
  /// Offset of the pivot from the anchor box's pivot point.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void setAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }

  /// A fixed-size element: both anchors at `anchor`, the pivot at `pivot`, moved by `offset`.
  void place(Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
  /// Fills the parent's rectangle, less the given margins.
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  /// The element's size for a parent of `parentSize`, in local units.
  Vec2 sizeIn(Vec2 parentSize) const;
  /// The element's size now, worked out through its ancestors up to the canvas.
  Vec2 currentSize() const;

  /// Places the element in its parent's frame and returns its own; the layout pass calls it once a frame.
  LayoutFrame layout(const LayoutFrame& parent, const Canvas& canvas);
  /// The rectangle of the last layout in canvas reference pixels (y up).
  const UiRect& canvasRect() const { return canvasRect_; }
  /// The rectangle of the last layout in output pixels (y down).
  const UiRect& screenRect() const { return screenRect_; }
  /// The frame of the last layout.
  const LayoutFrame& frame() const { return frame_; }

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  Vec2 anchoredPosition_;

  LayoutFrame frame_;
  UiRect canvasRect_;
  UiRect screenRect_;
};

}  // namespace qv
