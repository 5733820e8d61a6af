#pragma once
// The root of a screen UI: its children are laid out in reference pixels, the 1080 × 1920 reference rectangle
// scaled to fit inside the picture and then grown along the picture's longer side until it fills it, so an
// element anchored to an edge sits at the screen's edge and a centred one stays centred. Canvases with a
// higher sort order draw on top and take touches first.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Viewport.h"
#include "platform/ui/UiRect.h"

namespace qv {

class Canvas : public Component {
 public:
  /// Found on its object by kind (ComponentKind), not by dynamic_cast.
  static constexpr ComponentKind kKind = ComponentKind::canvas;
  using KindBase = Canvas;
  Canvas() : Component(kKind) {}

  /// The reference rectangle every layout is written against.
  static constexpr Vec2 kReferenceSize{1080, 1920};

  /// Drawing and touch order between canvases: higher is on top.
  int sortOrder() const { return sortOrder_; }
  void setSortOrder(int order) { sortOrder_ = order; }

  /// Fits the reference rectangle into `viewport`; the UI system calls it before each layout.
  void fit(const Viewport& viewport);
  /// The canvas's rectangle in reference pixels: at least the reference size on both axes, of the picture's shape.
  Vec2 size() const { return size_; }
  /// Output pixels per reference pixel.
  float scale() const { return scale_; }
  /// A canvas rectangle (y up) in output pixels (y down).
  UiRect toScreen(const UiRect& canvasRect) const;
  /// An output-pixel point on the canvas.
  Vec2 toCanvas(Vec2 screen) const;

  void onEnabled() override;
  void onDisabled() override;

 private:
  int sortOrder_ = 0;
  float scale_ = 0.5f;
  Vec2 size_ = kReferenceSize;
  Vec2 offset_;  // output pixels of the canvas's top-left corner
};

}  // namespace qv
