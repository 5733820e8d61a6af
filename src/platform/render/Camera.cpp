#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace qv {

void Camera::setOrthographicSize(float halfHeight) {
  // Negated so that NaN is refused too; projection divides by this size.
  if (!(halfHeight > 0)) {
    log("Camera: refused orthographic size ", halfHeight, ", keeping ", orthographicSize_);
    return;
  }
  orthographicSize_ = halfHeight;
}

Viewport Camera::viewport() const {
  if (system_) return system_->viewport();
  if (const RenderSystem* system = engine().system<RenderSystem>()) return system->viewport();
  return {};
}

float Camera::aspect() const { return viewport().aspect(); }
float Camera::pixelWidth() const { return viewport().width; }
float Camera::pixelHeight() const { return viewport().height; }

Projection Camera::projection(const Viewport& v) const {
  return {
      {v.x + v.width * 0.5f, v.y + v.height * 0.5f}, transform().position().xy(), v.height / (2 * orthographicSize_)};
}

Vec2 Camera::worldToScreen(Vec2 world) const { return projection(viewport()).toScreen(world); }
Vec2 Camera::screenToWorld(Vec2 screen) const { return projection(viewport()).toWorld(screen); }

void Camera::onEnabled() {
  system_ = engine().system<RenderSystem>();
  if (system_) system_->addCamera(*this);
}

void Camera::onDisabled() {
  if (system_) system_->removeCamera(*this);
  system_ = nullptr;
}

}  // namespace qv
