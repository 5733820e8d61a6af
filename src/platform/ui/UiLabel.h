#pragma once
// A line (or lines, split at '\n') of text on the UI in the game's font, placed in the element's
// rectangle by its alignment and shrunk to fit its width. Numbers (the characters of the shared glyph
// texture) are laid out from that texture and cost nothing to change; other text is rendered into a
// box of the shared picture pages (a texture of its own when they have no room) at the output's resolution, kept
// until the text, its size or the output scale changes.

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/PicturePages.h"
#include "platform/render/WorldText.h"
#include "platform/ui/UiBehaviour.h"

#include <string>
#include <string_view>

namespace qv {

/// Where text sits on the rectangle's height.
enum class VerticalAlignment { top, middle, bottom };

class UiLabel : public UiBehaviour {
 public:
  const std::string& text() const { return text_; }
  void setText(std::string_view text) { text_ = text; }
  /// The font's em in reference pixels.
  float fontSize() const { return fontSize_; }
  void setFontSize(float referencePixels) { fontSize_ = referencePixels; }
  Color color() const { return color_; }
  void setColor(Color color) { color_ = color; }
  /// Where the text sits on the rectangle's width.
  void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
  /// Where the text sits on the rectangle's height.
  void setVerticalAlignment(VerticalAlignment alignment) { verticalAlignment_ = alignment; }
  /// A copy drawn first, `offset` reference pixels away (x right, y down); alpha 0 draws none.
  void setShadow(Color color, Vec2 offset);

  /// How many times the text has been rendered into its texture.
  int renderCount() const { return renders_; }

  void draw(UiPainter& painter, const UiRect& screenRect) override;
  void onDestroyed() override;

 private:
  // The text's box in output pixels before fitting, and where the middle of its digits lies.
  struct Extent {
    Vec2 size;
    float centerDrop = 0;  // from the top of the box
  };
  bool measureGlyphs(UiPainter& painter, Extent& extent);
  bool measureRendered(UiPainter& painter, Extent& extent);
  void emit(UiPainter& painter, bool glyphs, Vec2 topLeft, float scale, Color color);

  std::string text_;
  float fontSize_ = 48;
  Color color_;
  TextAlignment alignment_ = TextAlignment::center;
  VerticalAlignment verticalAlignment_ = VerticalAlignment::middle;
  Color shadowColor_{0, 0, 0, 0};
  Vec2 shadowOffset_;

  PagedPicture rendering_;
  std::string renderedText_;
  int renderedPixels_ = 0;
  bool renderFailed_ = false;
  Extent rendered_;  // of the own texture, output pixels
  int renders_ = 0;
};

}  // namespace qv
