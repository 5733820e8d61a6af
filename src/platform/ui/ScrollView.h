#pragma once
// A vertical scroll view: its rectangle is the viewport that cuts its children, and its content (a child
// RectTransform) moves up and down under a drag. Released, the content glides on and slows down; pushed
// past either end, it gives way elastically and springs back. Runs on unscaled time, so it works paused.

#include "platform/core/Event.h"
#include "platform/ui/UiBehaviour.h"

namespace qv {

class ScrollView : public UiBehaviour {
 public:
  /// Share of the glide speed kept after one second.
  static constexpr float kDecelerationRate = 0.135f;
  /// Time constant in seconds of the spring back into range.
  static constexpr float kElasticity = 0.08f;

  /// Raised whenever the content moves.
  Event onScrolled;

  /// The moving content, a direct child of this object.
  void setContent(RectTransform* content);
  RectTransform* content() const { return content_; }
  /// How far the content is moved down from where its anchors put it, in this element's units.
  float contentOffset() const;
  /// Moves the content down by `offset` at once (up when negative) and stops any glide; out of range,
  /// it springs back.
  void setContentOffset(float offset);
  /// The offsets the content may rest at; lowest first.
  void range(float& lowest, float& highest) const;
  /// Gliding speed in units per second (positive: the content moves down).
  float velocity() const { return velocity_; }

  bool raycastTarget() const override { return true; }
  bool clipsChildren() const override { return true; }
  bool takesDrag() const override { return true; }
  void dragBegin(const UiPointer& pointer) override;
  void drag(const UiPointer& pointer) override;
  void dragEnd(const UiPointer& pointer) override;
  void pressCancelled() override { dragging_ = false; }
  void onUpdate() override;

 private:
  void moveTo(float offset);
  float viewHeight() const;
  float localUnitsPerCanvasUnit() const;

  RectTransform* content_ = nullptr;
  bool dragging_ = false;
  float dragStartOffset_ = 0;
  float dragStartCanvasY_ = 0;
  float velocity_ = 0;
  float lastFrameOffset_ = 0;
};

}  // namespace qv
