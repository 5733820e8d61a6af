#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace qv::test {
namespace {

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, size, position;
  UiRect canvas;  // expected, reference pixels, y up
};

class RectTransformTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectTransformTest, PlacesTheRectangleOnTheCanvasAndTheOutput) {
  const LayoutCase& c = GetParam();
  UiFixture ui(540, 1060);  // taller than 9:16: half scale, the canvas grows to 1080 × 2120
  SceneObject& object = ui.engine().createObject("Element", &ui.canvas->object());
  auto& rect = object.addComponent<RectTransform>();
  rect.setAnchors(c.anchorMin, c.anchorMax);
  rect.setPivot(c.pivot);
  rect.setSizeDelta(c.size);
  rect.setAnchoredPosition(c.position);
  ui.ui->layout();
  EXPECT_EQ(rect.canvasRect(), c.canvas);
  const UiRect expectedScreen{c.canvas.x * 0.5f, (2120 - c.canvas.yMax()) * 0.5f, c.canvas.width * 0.5f,
                              c.canvas.height * 0.5f};
  EXPECT_EQ(rect.screenRect(), expectedScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformTest,
    testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 1010, 200, 100}},
        LayoutCase{"bottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        LayoutCase{"topBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, -10}, {0, 1910, 1080, 200}},
        LayoutCase{"pivotAtTopRight", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {200, 100}, {0, 0}, {340, 960, 200, 100}}),
    [](const testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

TEST(RectTransformNestingTest, StretchesInsideTheParentAndScalesAboutItsPivot) {
  UiFixture ui;
  SceneObject& parent = ui.element("Parent", {300, 300}, {400, 400});  // 100..500 on both axes
  SceneObject& child = ui.engine().createObject("Child", &parent);
  auto& rect = child.addComponent<RectTransform>();
  // The anchors cover the parent's right half, x 300..500, at full height.
  rect.setAnchors({0.5f, 0}, {1, 1});
  rect.setSizeDelta({0, 0});
  ui.ui->layout();
  EXPECT_EQ(rect.canvasRect(), (UiRect{300, 100, 200, 400}));

  // Halving about the centre at 300 leaves the parent at 200..400. The child's left inset of 10
  // shrinks to 5 on the canvas, giving x 205 and width 195, while currentSize stays unscaled at
  // 400 - 10 = 390.
  parent.transform().setLocalScale({0.5f, 0.5f, 1});
  rect.stretch(10, 0, 0, 0);
  ui.ui->layout();
  EXPECT_EQ(parent.getComponent<RectTransform>()->canvasRect(), (UiRect{200, 200, 200, 200}));
  EXPECT_EQ(rect.canvasRect(), (UiRect{205, 200, 195, 200}));
  EXPECT_EQ(rect.currentSize(), (Vec2{390, 400}));
}

}  // namespace
}  // namespace qv::test
