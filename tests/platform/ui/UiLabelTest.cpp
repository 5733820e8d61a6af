/*
 * Checks when a label renders its text afresh and how it lays that text out. A test puts one label
 * on the fixture's canvas, sets its text, steps frames, then reads the render count or the frame's
 * draw list. It skips itself where the font is missing.
 */
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiLabel.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(UiLabelTest, RendersOnlyWhenItsTextChanges) {
  UiFixture ui;
  if (!ui.render->fonts().usable()) GTEST_SKIP() << "the font is not installed";
  auto& label = ui.element("txtScore", {540, 960}, {600, 200}).addComponent<UiLabel>();
  label.setText("Score 10");
  ui.step(5);
  EXPECT_EQ(label.renderCount(), 1);
  label.setText("Score 10");
  ui.step();
  EXPECT_EQ(label.renderCount(), 1);
  label.setText("Score 20");
  ui.step();
  EXPECT_EQ(label.renderCount(), 2);
}

TEST(UiLabelTest, NumbersComeFromTheSharedGlyphsWithoutRendering) {
  UiFixture ui;
  if (!ui.render->fonts().usable()) GTEST_SKIP() << "the font is not installed";
  auto& label = ui.element("txtSllBallStart", {540, 960}, {600, 200}).addComponent<UiLabel>();
  // Three characters at four vertices a quad make the 12 vertices expected below.
  label.setText("x12");
  ui.step();
  label.setText("x13");
  ui.step();
  EXPECT_EQ(label.renderCount(), 0);
  EXPECT_EQ(ui.render->drawList().vertices().size(), 12u);  // a quad per character
  EXPECT_EQ(ui.render->drawList().batches().front().texture, ui.render->glyphs().texture());
}

TEST(UiLabelTest, CentresItsTextAndShrinksItToFit) {
  UiFixture ui;
  if (!ui.render->fonts().usable()) GTEST_SKIP() << "the font is not installed";
  auto& label = ui.element("txtLevel", {540, 960}, {100, 200}).addComponent<UiLabel>();  // x 490..590
  label.setFontSize(80);
  label.setText("A long level title");
  ui.step();
  const auto& vertices = ui.render->drawList().vertices();
  // The whole title is one quad, unlike a number's quad per character.
  ASSERT_EQ(vertices.size(), 4u);
  float minX = 1e9f, maxX = -1e9f;
  for (const DrawVertex& v : vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  // The 100 units centred on 540 run from 490 to 590, and the shrunk title fills them exactly.
  EXPECT_FLOAT_EQ(minX, 490);
  EXPECT_FLOAT_EQ(maxX, 590);
}

}  // namespace
}  // namespace qv::test
