#pragma once
// An orthographic camera: it shows `orthographicSize` world units above and below its object's position,
// and as much sideways as the viewport's aspect allows. The camera does not rotate.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Projection.h"
#include "platform/render/Viewport.h"

namespace qv {

class RenderSystem;

class Camera : public Component {
 public:
  /// Half the visible height in world units.
  float orthographicSize() const { return orthographicSize_; }
  /// Sets the half height; values at or below zero are refused (logged).
  void setOrthographicSize(float halfHeight);
  /// Fills the picture before anything is drawn.
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(Color color) { background_ = color; }

  /// Width over height of the picture it draws into.
  float aspect() const;
  /// Width of the picture in output pixels.
  float pixelWidth() const;
  /// Height of the picture in output pixels.
  float pixelHeight() const;

  /// The output pixel (y down, whole output including bars) showing world point `world`.
  Vec2 worldToScreen(Vec2 world) const;
  /// The world point shown at output pixel `screen`; points on the bars map outside the picture.
  Vec2 screenToWorld(Vec2 screen) const;
  /// The mapping for a given viewport.
  Projection projection(const Viewport& viewport) const;

  void onEnabled() override;
  void onDisabled() override;

 private:
  Viewport viewport() const;

  float orthographicSize_ = 5;
  Color background_{0, 0, 0, 1};
  RenderSystem* system_ = nullptr;  // where it is registered while enabled
};

}  // namespace qv
