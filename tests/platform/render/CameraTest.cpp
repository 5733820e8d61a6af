#include "RenderScene.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct LetterboxCase {
  const char* name;
  OutputSize output;
  Vec2 topRight;  // output pixel of the picture's top-right corner, from the 9:16 geometry
  Vec2 centre;    // output pixel of the camera's position
};

class CameraLetterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(CameraLetterbox, MapsThroughThePictureAndBack) {
  const LetterboxCase& c = GetParam();
  test::RenderScene scene(c.output);
  scene.camera().transform().setPosition({1, -2, 0});
  scene.camera().setOrthographicSize(5);
  const float halfWidth = 5 * 9.0f / 16.0f;

  EXPECT_FLOAT_EQ(scene.camera().aspect(), 9.0f / 16.0f);
  const Vec2 centre = scene.camera().worldToScreen({1, -2});
  EXPECT_NEAR(centre.x, c.centre.x, 1e-3);
  EXPECT_NEAR(centre.y, c.centre.y, 1e-3);
  const Vec2 corner = scene.camera().worldToScreen({1 + halfWidth, -2 + 5});
  EXPECT_NEAR(corner.x, c.topRight.x, 1e-3);
  EXPECT_NEAR(corner.y, c.topRight.y, 1e-3);

  for (const Vec2 world : {Vec2{0, 0}, Vec2{-3.2f, 4.1f}, Vec2{2.5f, -6.9f}}) {
    const Vec2 back = scene.camera().screenToWorld(scene.camera().worldToScreen(world));
    EXPECT_NEAR(back.x, world.x, 1e-4);
    EXPECT_NEAR(back.y, world.y, 1e-4);
  }
  // A point on the bars lies outside the visible world.
  if (c.output.width * 16 > c.output.height * 9) {
    EXPECT_LT(scene.camera().screenToWorld({1, centre.y}).x, 1 - halfWidth);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, CameraLetterbox,
                         ::testing::Values(LetterboxCase{"exact", {540, 960}, {540, 0}, {270, 480}},
                                           // 1280 × 720: the picture is 405 × 720, centred, bars of 437.5 each side.
                                           LetterboxCase{"wide", {1280, 720}, {842.5f, 0}, {640, 360}},
                                           // 500 × 1200: the picture is 500 × 888.89, bars of 155.56 above and below.
                                           LetterboxCase{"tall", {500, 1200}, {500, 155.5556f}, {250, 600}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qv
