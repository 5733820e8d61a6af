/*
 * Scrolls a content rectangle by writing its anchored y, whose negation is the offset. A drag sets
 * the offset from the pointer while onUpdate() measures the speed; after release onUpdate() either
 * springs the content back into range or lets it glide. These moves go through moveTo(), which
 * raises onScrolled only when the offset differs.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// How far a drag of `over` past the end shows: less and less, never beyond one view height.
float rubber(float over, float view) {
  if (view <= 0) return 0;
  // Approaches one view height without passing it: with a view of 1000, a drag of 1000 past the
  // end shows (1 - 1 / 1.55) * 1000, about 355.
  const float shown = (1 - 1 / (std::fabs(over) * 0.55f / view + 1)) * view;
  return over < 0 ? -shown : shown;
}

}  // namespace

void ScrollView::setContent(RectTransform* content) {
  content_ = content;
  velocity_ = 0;
  lastFrameOffset_ = contentOffset();
}

float ScrollView::contentOffset() const { return content_ ? -content_->anchoredPosition().y : 0; }

float ScrollView::viewHeight() const {
  const RectTransform* own = rectTransform();
  return own ? own->currentSize().y : 0;
}

void ScrollView::range(float& lowest, float& highest) const {
  lowest = highest = 0;
  if (!content_) return;
  const float view = viewHeight();
  const float height = content_->sizeIn({0, view}).y;
  const float boxMin = content_->anchorMin().y * view;
  const float boxMax = content_->anchorMax().y * view;
  // Edges of the content in viewport units at offset 0. Content 3000 high, with anchors and pivot
  // at the bottom of a 1000 view, has edges 0 and 3000, so its range is 0 to 2000.
  const float bottomAtZero = boxMin + (boxMax - boxMin) * content_->pivot().y - content_->pivot().y * height;
  const float topAtZero = bottomAtZero + height;
  if (height >= view) {
    lowest = bottomAtZero;       // the content's bottom at the viewport's bottom
    highest = topAtZero - view;  // its top at the viewport's top
  } else {
    // Content shorter than the view has a single resting offset: against the bottom for a pivot up
    // to the middle, else against the top.
    lowest = highest = content_->pivot().y <= 0.5f ? bottomAtZero : topAtZero - view;
  }
}

void ScrollView::moveTo(float offset) {
  if (!content_ || offset == contentOffset()) return;
  content_->setAnchoredPosition({content_->anchoredPosition().x, -offset});
  onScrolled.raise();
}

void ScrollView::setContentOffset(float offset) {
  velocity_ = 0;
  moveTo(offset);
  // Keeps the jump from being measured as drag speed in the next update.
  lastFrameOffset_ = contentOffset();
}

float ScrollView::localUnitsPerCanvasUnit() const {
  const RectTransform* own = rectTransform();
  const float scale = own ? own->frame().scale.y : 1;
  // Pointer positions are in canvas units but offsets are in local ones; a zero scale falls back
  // to 1 rather than dividing by it.
  return scale != 0 ? 1 / scale : 1;
}

void ScrollView::dragBegin(const UiPointer& pointer) {
  dragging_ = true;
  velocity_ = 0;
  dragStartOffset_ = contentOffset();
  dragStartCanvasY_ = pointer.canvas.y;
  lastFrameOffset_ = dragStartOffset_;
}

void ScrollView::drag(const UiPointer& pointer) {
  if (!dragging_) return;
  // The finger moving up (canvas y grows) moves the content up: the offset falls.
  const float wanted = dragStartOffset_ - (pointer.canvas.y - dragStartCanvasY_) * localUnitsPerCanvasUnit();
  float lowest = 0, highest = 0;
  range(lowest, highest);
  const float view = viewHeight();
  float shown = wanted;
  // The wanted offset is measured from the drag's start, not from the shown one, so the resistance
  // does not build up from event to event.
  if (wanted < lowest) shown = lowest + rubber(wanted - lowest, view);
  if (wanted > highest) shown = highest + rubber(wanted - highest, view);
  moveTo(shown);
}

void ScrollView::dragEnd(const UiPointer&) { dragging_ = false; }

void ScrollView::onUpdate() {
  const float dt = engine().time().unscaledDeltaTime();
  if (dt <= 0 || !content_) return;
  const float offset = contentOffset();
  if (dragging_) {
    // Smoothed so that one uneven frame does not decide the glide.
    velocity_ += ((offset - lastFrameOffset_) / dt - velocity_) * std::min(1.0f, dt * 10);
    lastFrameOffset_ = offset;
    return;
  }
  float lowest = 0, highest = 0;
  range(lowest, highest);
  const float target = std::clamp(offset, lowest, highest);
  if (target != offset) {
    velocity_ = 0;
    // The exponential makes the spring independent of frame rate: 0.08 s covers about 63% of the
    // distance, in one frame or several.
    const float next = offset + (target - offset) * (1 - std::exp(-dt / kElasticity));
    // Within half a unit it snaps, as the curve alone only approaches the target.
    moveTo(std::fabs(next - target) < 0.5f ? target : next);
  } else if (velocity_ != 0) {
    // The power of dt gives the same slowdown at any frame rate: a speed of 1000 falls to 135
    // after one second.
    velocity_ *= std::pow(kDecelerationRate, dt);
    if (std::fabs(velocity_) < 1) velocity_ = 0;
    moveTo(offset + velocity_ * dt);
  }
  lastFrameOffset_ = contentOffset();
}

}  // namespace qv
