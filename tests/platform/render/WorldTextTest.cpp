/*
 * Checks when text costs a new rendering and where it lands on screen. Words are rendered as a
 * whole and drawn as one quad, while numbers are put together from glyphs already in a texture,
 * one quad each. The font and texture counters tell the two paths apart, and a screenshot is
 * measured for the position and height of the digits.
 */
#include "RenderScene.h"

#include "platform/render/WorldText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

WorldText& addText(test::RenderScene& scene, std::string_view text) {
  auto& label = scene.engine().createObject("label").addComponent<WorldText>();
  label.setText(text);
  return label;
}

TEST(WorldText, RendersAgainOnlyWhenItsTextChanges) {
  test::RenderScene scene;
  WorldText& label = addText(scene, "Stage");
  FontLibrary& fonts = scene.render().fonts();
  ASSERT_TRUE(fonts.usable()) << "the font " << fonts.path() << " is needed";
  // Taken after the text was set: the rise by one below shows that rendering waits for a frame,
  // and that three frames share one result.
  const auto before = fonts.renderCount();

  scene.step(3);
  EXPECT_EQ(fonts.renderCount(), before + 1);
  // Setting an equal text or another colour must not render again.
  label.setText("Stage");
  label.setColor({1, 0.5f, 0, 1});
  scene.step(3);
  EXPECT_EQ(fonts.renderCount(), before + 1);
  label.setText("Start");
  scene.step(3);
  EXPECT_EQ(fonts.renderCount(), before + 2);
  // One quad for the whole word, against two triangles per character for numbers.
  EXPECT_EQ(scene.render().stats().triangles, 2);
}

TEST(WorldText, ChangingANumberRendersAndUploadsNothing) {
  test::RenderScene scene;
  WorldText& number = addText(scene, "12");
  scene.step();  // the glyph texture is made on first use
  // Both counters are read after the first frame, or the making of the glyph texture would count
  // as a change.
  const auto renders = scene.render().fonts().renderCount();
  const auto textures = scene.render().textures().changeCount();
  // The values shrink, grow and bring in a minus and an x: "9" gives 2 triangles, "-3" gives 4 and
  // "x25" gives 6.
  for (const char* value : {"11", "10", "9", "-3", "x25"}) {
    number.setText(value);
    scene.step();
    EXPECT_EQ(scene.render().stats().triangles, 2 * static_cast<int>(std::string_view(value).size())) << value;
  }
  EXPECT_EQ(scene.render().fonts().renderCount(), renders);
  EXPECT_EQ(scene.render().textures().changeCount(), textures);
}

TEST(WorldText, NumberSitsCentredOnItsObject) {
  test::RenderScene scene;
  WorldText& number = addText(scene, "88");
  number.setFontSize(2);
  number.object().transform().setPosition({-1, 2, 0});
  const Image shot = scene.screenshot();
  // The ink of "88" spans the object's position in both directions.
  const Vec2 at = scene.camera().worldToScreen({-1, 2});
  // The bounds start inside out, at the edges of the default 540 × 960 output, so the first ink
  // pixel sets all four. With no ink, left stays 540 and right 0, and the assertion below stops
  // the test.
  int left = 540, right = 0, top = 960, bottom = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      // Faint edge pixels under half brightness don't count as ink.
      if (shot.at(x, y).r < 128) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_LT(left, right);
  EXPECT_NEAR((left + right) * 0.5f, at.x, 3);
  EXPECT_NEAR((top + bottom) * 0.5f, at.y, 3);
  // At 96 pixels per unit, font size 2 gives 2 × 0.73 × 96, about 140 pixels.
  EXPECT_NEAR(static_cast<float>(bottom - top), 2 * 0.73f * 96, 12);  // digits stand about 0.73 em
}

}  // namespace
}  // namespace qv
