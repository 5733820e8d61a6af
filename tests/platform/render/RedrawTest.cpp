// A frame is marked unchanged, so a window may skip drawing it, only when it would draw the same pixels.

#include "RenderScene.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

struct Change {
  const char* name;
  std::function<void(test::RenderScene&, SpriteRenderer&)> apply;
};

class RedrawTest : public ::testing::TestWithParam<Change> {};

TEST_P(RedrawTest, AFrameIsUnchangedUntilSomethingChangesItsPixels) {
  test::RenderScene scene;
  SpriteRenderer& sprite = scene.addSprite("block", {1, 1}, {2, 2}, {1, 0, 0, 1});
  scene.step();
  EXPECT_FALSE(scene.lastFrameUnchanged());  // the first frame is always drawn
  scene.step(3);
  EXPECT_TRUE(scene.lastFrameUnchanged());
  GetParam().apply(scene, sprite);
  scene.step();
  EXPECT_FALSE(scene.lastFrameUnchanged());
  scene.step();
  EXPECT_TRUE(scene.lastFrameUnchanged());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RedrawTest,
    ::testing::Values(Change{"moved",
                             [](test::RenderScene&, SpriteRenderer& s) {
                               s.transform().setPosition({1.5f, 1, 0});
                             }},
                      Change{"recoloured",
                             [](test::RenderScene&, SpriteRenderer& s) {
                               s.setColor({1, 0, 0, 0.5f});
                             }},
                      Change{"hidden", [](test::RenderScene&, SpriteRenderer& s) { s.object().setActive(false); }},
                      Change{"added",
                             [](test::RenderScene& scene, SpriteRenderer&) {
                               scene.addSprite("more", {}, {1, 1}, {});
                             }},
                      Change{"background",
                             [](test::RenderScene& scene, SpriteRenderer&) {
                               scene.camera().setBackgroundColor({0, 0, 1, 1});
                             }},
                      Change{"repainted",
                             [](test::RenderScene& scene, SpriteRenderer& s) {
                               scene.render().textures().update(s.sprite().texture, Image(4, 4, {0, 255, 0, 255}));
                             }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qv
