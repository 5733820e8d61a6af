#pragma once
// Text standing in the world, centred vertically on its object. Digits and the signs of the glyph atlas are
// laid out from the shared texture, so changing a number costs nothing; any other text is rendered once, at
// the size it shows at, into a box of the shared picture pages, kept until the text changes or shows larger.

#include "platform/render/Affine2.h"
#include "platform/render/PicturePages.h"
#include "platform/render/Renderer.h"

#include <string>
#include <string_view>

namespace qv {

/// Where the object's position sits on the text's width.
enum class TextAlignment { left, center, right };

class WorldText : public Renderer {
 public:
  /// The text shown (UTF-8; '\n' breaks lines).
  const std::string& text() const { return text_; }
  void setText(std::string_view text);
  /// The font's em in world units (digits stand about 0.73 of it).
  float fontSize() const { return fontSize_; }
  void setFontSize(float worldUnits) { fontSize_ = worldUnits; }
  /// The widest the text may stand, in world units; a wider text is drawn smaller to fit. 0: no limit.
  float maxWidth() const { return maxWidth_; }
  void setMaxWidth(float worldUnits) { maxWidth_ = worldUnits; }
  /// Which point of the text sits at the object.
  TextAlignment alignment() const { return alignment_; }
  void setAlignment(TextAlignment alignment) { alignment_ = alignment; }
  /// A copy drawn first, offset by `offset` ems (x right, y down); alpha 0 draws none.
  void setShadow(Color color, Vec2 offset);

  void draw(RenderContext& context) override;
  void onDestroyed() override;

 private:
  // Boxes are in ems: x right from the pen origin, y down from the middle of the digits.
  struct Box {
    float left, top, right, bottom;
  };
  void drawGlyphs(RenderContext& context, const Affine2& place, DrawKey key, Vec2 shift, Color color);
  void drawRendered(RenderContext& context, const Affine2& place, DrawKey key, Vec2 shift, Color color);
  bool renderTexture(RenderContext& context, const Affine2& place);
  float alignedStart(float width) const;
  float fittedSize(float widthInEms) const;
  void addQuad(RenderContext& context, const Affine2& place, DrawKey key, TextureHandle texture, UvRect uv, Box box,
               Color color) const;

  std::string text_;
  float fontSize_ = 0.5f;
  float maxWidth_ = 0;
  float drawnSize_ = 0.5f;  // this frame's em: the font size, or less to fit the width
  TextAlignment alignment_ = TextAlignment::center;
  Color shadowColor_{0, 0, 0, 0};
  Vec2 shadowOffset_;
  PagedPicture rendering_;     // text the glyph atlas lacks
  std::string renderedText_;   // what rendering_ shows
  int renderedPixels_ = 0;     // its em in pixels
  Box renderedBox_{};          // where rendering_ sits, in ems, before alignment
  bool renderFailed_ = false;  // renderedText_ could not be rendered; wait for another text
};

}  // namespace qv
