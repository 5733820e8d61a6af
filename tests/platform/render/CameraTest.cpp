#include "RenderScene.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct OutputCase {
  const char* name;
  OutputSize output;
};

class CameraOutput : public ::testing::TestWithParam<OutputCase> {};

// The picture is the whole output: the camera's half height fills it top to bottom and its width follows the
// output's shape, with nothing left over for bars.
TEST_P(CameraOutput, MapsThroughTheWholeOutputAndBack) {
  const OutputCase& c = GetParam();
  test::RenderScene scene(c.output);
  scene.camera().transform().setPosition({1, -2, 0});
  scene.camera().setOrthographicSize(5);
  const float w = static_cast<float>(c.output.width);
  const float h = static_cast<float>(c.output.height);

  EXPECT_FLOAT_EQ(scene.camera().aspect(), w / h);
  const Vec2 centre = scene.camera().worldToScreen({1, -2});
  EXPECT_NEAR(centre.x, w / 2, 1e-3);
  EXPECT_NEAR(centre.y, h / 2, 1e-3);
  const Vec2 topRight = scene.camera().screenToWorld({w, 0});
  EXPECT_NEAR(topRight.x, 1 + 5 * w / h, 1e-3) << "the output's right edge";
  EXPECT_NEAR(topRight.y, 3, 1e-3) << "the camera's top";
  const Vec2 bottomLeft = scene.camera().screenToWorld({0, h});
  EXPECT_NEAR(bottomLeft.x, 1 - 5 * w / h, 1e-3);
  EXPECT_NEAR(bottomLeft.y, -7, 1e-3);

  for (const Vec2 world : {Vec2{0, 0}, Vec2{-3.2f, 4.1f}, Vec2{2.5f, -6.9f}}) {
    const Vec2 back = scene.camera().screenToWorld(scene.camera().worldToScreen(world));
    EXPECT_NEAR(back.x, world.x, 1e-4);
    EXPECT_NEAR(back.y, world.y, 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, CameraOutput,
                         ::testing::Values(OutputCase{"exact", {540, 960}}, OutputCase{"wide", {1280, 720}},
                                           OutputCase{"tall", {500, 1200}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qv
