#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

#include <cmath>

namespace qv {

void RectTransform::place(Vec2 anchor, Vec2 offset, Vec2 size, Vec2 pivot) {
  anchorMin_ = anchor;
  anchorMax_ = anchor;
  pivot_ = pivot;
  anchoredPosition_ = offset;
  sizeDelta_ = size;
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  // The margins come off as a negative size, and the centred pivot moves by half their difference:
  // left 20 and right 10 give a width delta of -30 and a shift of +5.
  sizeDelta_ = {-(left + right), -(bottom + top)};
  anchoredPosition_ = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

Vec2 RectTransform::sizeIn(Vec2 parentSize) const {
  return {(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
          (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
}

Vec2 RectTransform::currentSize() const {
  Vec2 parentSize = Canvas::kReferenceSize;
  for (const SceneObject* up = object().parent(); up; up = up->parent()) {
    if (const auto* canvas = up->getComponent<Canvas>()) {
      parentSize = canvas->size();
      break;
    }
    if (const auto* parentRect = up->getComponent<RectTransform>()) {
      parentSize = parentRect->currentSize();
      break;
    }
  }
  return sizeIn(parentSize);
}

LayoutFrame RectTransform::layout(const LayoutFrame& parent, const Canvas& canvas) {
  const Vec2 boxMin{anchorMin_.x * parent.size.x, anchorMin_.y * parent.size.y};
  const Vec2 boxMax{anchorMax_.x * parent.size.x, anchorMax_.y * parent.size.y};
  const Vec2 size = sizeIn(parent.size);
  const Vec2 pivotInParent{boxMin.x + (boxMax.x - boxMin.x) * pivot_.x + anchoredPosition_.x,
                           boxMin.y + (boxMax.y - boxMin.y) * pivot_.y + anchoredPosition_.y};
  const Vec3 localScale = transform().localScale();
  const Vec2 scale{parent.scale.x * localScale.x, parent.scale.y * localScale.y};
  // The parent's scale alone moves the pivot; the element's own scale then applies around it.
  const Vec2 pivotOnCanvas{parent.origin.x + pivotInParent.x * parent.scale.x,
                           parent.origin.y + pivotInParent.y * parent.scale.y};
  frame_.size = size;
  frame_.scale = scale;
  frame_.origin = {pivotOnCanvas.x - pivot_.x * size.x * scale.x, pivotOnCanvas.y - pivot_.y * size.y * scale.y};

  // A negative scale mirrors the element; its rectangle still has a positive size.
  const float w = size.x * scale.x;
  const float h = size.y * scale.y;
  // Under a negative scale the origin is the right or top edge: origin 300 with w = -100 gives a
  // lowest x of 200.
  canvasRect_ = {w < 0 ? frame_.origin.x + w : frame_.origin.x, h < 0 ? frame_.origin.y + h : frame_.origin.y,
                 std::fabs(w), std::fabs(h)};
  screenRect_ = canvas.toScreen(canvasRect_);
  return frame_;
}

}  // namespace qv
