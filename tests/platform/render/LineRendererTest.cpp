/*
 * Draws a three-point line in a headless scene and checks it two ways: by the colour of single
 * pixels and by the triangle count of the frame. The same line is seen enabled, disabled and
 * enabled again.
 */
#include "RenderScene.h"

#include "platform/render/LineRenderer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(LineRenderer, DrawsItsBandOnlyWhileEnabled) {
  test::RenderScene scene;
  auto& line = scene.engine().createObject("aim").addComponent<LineRenderer>();
  line.setPositionCount(3);
  line.setPosition(0, {-2, -2, 0});
  line.setPosition(1, {0, 0, 0});
  line.setPosition(2, {2, -2, 0});
  line.setWidth(0.2f);
  line.setColor({0, 1, 0, 1});

  // The middles of the two segments, then a point under the bend. (0, -1) lies about 0.71 units
  // from either segment, far beyond the half width of 0.1, so a filled triangle would show there
  // but a band does not.
  const Vec2 onFirst = scene.camera().worldToScreen({-1, -1});
  const Vec2 onSecond = scene.camera().worldToScreen({1, -1});
  const Vec2 between = scene.camera().worldToScreen({0, -1});
  Image shot = scene.screenshot();
  const Rgba8 green{0, 255, 0, 255};
  EXPECT_EQ(shot.at(static_cast<int>(onFirst.x), static_cast<int>(onFirst.y)), green);
  EXPECT_EQ(shot.at(static_cast<int>(onSecond.x), static_cast<int>(onSecond.y)), green);
  EXPECT_NE(shot.at(static_cast<int>(between.x), static_cast<int>(between.y)), green);

  line.setEnabled(false);
  shot = scene.screenshot();
  EXPECT_NE(shot.at(static_cast<int>(onFirst.x), static_cast<int>(onFirst.y)), green);
  EXPECT_EQ(scene.render().stats().triangles, 0);

  line.setEnabled(true);
  scene.step();
  EXPECT_EQ(scene.render().stats().triangles, 4);
}

}  // namespace
}  // namespace qv
