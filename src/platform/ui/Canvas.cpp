#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace qv {

void Canvas::fit(const Viewport& viewport) {
  scale_ = std::min(viewport.width / kReferenceSize.x, viewport.height / kReferenceSize.y);
  if (scale_ > 0) {
    size_ = {viewport.width / scale_, viewport.height / scale_};
  } else {
    scale_ = 1;
    size_ = kReferenceSize;
  }
  offset_ = {viewport.x, viewport.y};
}

UiRect Canvas::toScreen(const UiRect& r) const {
  return {offset_.x + r.x * scale_, offset_.y + (size_.y - r.yMax()) * scale_, r.width * scale_, r.height * scale_};
}

Vec2 Canvas::toCanvas(Vec2 screen) const {
  return {(screen.x - offset_.x) / scale_, size_.y - (screen.y - offset_.y) / scale_};
}

void Canvas::onEnabled() {
  if (auto* ui = engine().system<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisabled() {
  if (auto* ui = engine().system<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace qv
