#pragma once
// A picture on the UI: a sprite (or a plain colour without one) stretched over the element's rectangle,
// optionally nine-sliced, or filled part-way: horizontally, vertically or round the clock.

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UiBehaviour.h"

namespace qv {

/// How much of the picture a fill amount below 1 shows.
enum class FillMethod { none, horizontal, vertical, radial360 };

/// Where a fill starts: horizontal fills use left or right, vertical ones bottom or top, radial ones any
/// (the side's middle, as seen from the centre).
enum class FillOrigin { bottom, right, top, left };

class UiImage : public UiBehaviour {
 public:
  const Sprite& sprite() const { return sprite_; }
  /// The picture; an invalid sprite draws a plain rectangle in the colour.
  void setSprite(const Sprite& sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  /// A second colour multiplied in when drawing; buttons use it for their pressed and disabled looks.
  Color tint() const { return tint_; }
  void setTint(Color tint) { tint_ = tint; }

  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod method) { fillMethod_ = method; }
  /// The share shown, 0 to 1.
  float fillAmount() const { return fillAmount_; }
  /// Sets the share shown; values outside 0 to 1 are clamped.
  void setFillAmount(float amount);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  /// Whether a radial fill grows clockwise (the default) or counter-clockwise.
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

  /// Draws the sprite nine-sliced: `border` sprite pixels at each edge keep their size (in reference
  /// pixels) and the middle stretches; 0 stretches the whole picture. Fills ignore it.
  void setSliced(float border) { sliceBorder_ = border; }

  /// Makes the image catch pointers, hiding what lies under it (a panel's background).
  void setRaycastTarget(bool catches) { raycastTarget_ = catches; }
  bool raycastTarget() const override { return raycastTarget_; }

  void draw(UiPainter& painter, const UiRect& screenRect) override;

 private:
  void drawSliced(UiPainter& painter, const UiRect& r, Color color);
  void drawRadial(UiPainter& painter, const UiRect& r, Color color);

  Sprite sprite_;
  Color color_;
  Color tint_;
  FillMethod fillMethod_ = FillMethod::none;
  float fillAmount_ = 1;
  FillOrigin fillOrigin_ = FillOrigin::top;
  bool fillClockwise_ = true;
  float sliceBorder_ = 0;
  bool raycastTarget_ = false;
};

}  // namespace qv
