#include "RenderScene.h"

#include "platform/render/PngFile.h"
#include "platform/render/SortingLayers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kBlack{0, 0, 0, 255};

TEST(SpriteRenderer, ScreenshotShowsItsColourWhereTheCameraPutsIt) {
  test::RenderScene scene;  // 540 × 960, 96 pixels per unit, origin at (270, 480)
  scene.addSprite("red", {1, 1}, {2, 2}, {1, 0, 0, 1});
  const Image shot = scene.screenshot();
  ASSERT_EQ(shot.width(), 540);
  ASSERT_EQ(shot.height(), 960);
  EXPECT_EQ(shot.at(366, 384), kRed);    // the sprite's middle, world (1, 1)
  EXPECT_EQ(shot.at(275, 475), kRed);    // just inside its lower-left corner, world (1, 1)
  EXPECT_EQ(shot.at(265, 485), kBlack);  // just outside
  EXPECT_EQ(shot.at(467, 384), kBlack);  // right of it
}

// The last frame of a run may tear its scene down after drawing it, and the next scene's first pictures come
// in at once: a screenshot taken then still shows the frame as it was drawn.
TEST(SpriteRenderer, AScreenshotShowsTheLastFrameAsDrawnThoughItsPicturesWentAfterTheDrawing) {
  test::RenderScene scene;
  TextureStore& textures = scene.render().textures();
  SpriteRenderer& sprite = scene.addSprite("red", {0, 0}, {2, 2}, {1, 1, 1, 1});
  const TextureHandle red = textures.add(Image(4, 4, kRed));
  sprite.setSprite(textures.sprite(red));
  scene.step();
  scene.engine().destroy(sprite.object());
  textures.release(red);
  const TextureHandle blue = textures.add(Image(4, 4, kBlue));
  EXPECT_FALSE(textures.contains(red));

  const test::TempDir files;
  ASSERT_TRUE(scene.render().screenshot(files.path() / "last.png"));
  EXPECT_EQ(PngFile::read(files.path() / "last.png").at(270, 480), kRed);
  EXPECT_TRUE(textures.contains(blue));
  scene.step();  // the next frame gives the released handle out again
  EXPECT_EQ(textures.add(Image(4, 4, kBlue)).id, red.id);
}

// A clipped sprite shows the part of its picture that stands inside the rectangle, not the whole squeezed in,
// also turned a quarter.
TEST(SpriteRenderer, AClippedSpriteShowsOnlyWhatStandsInsideTheRectangle) {
  test::RenderScene scene;
  Image picture(2, 2, kRed);  // red on top, blue below
  picture.at(0, 1) = kBlue;
  picture.at(1, 1) = kBlue;
  SpriteRenderer& upright = scene.addSprite("upright", {-1.5f, 0}, {2, 2}, {1, 1, 1, 1});
  upright.setSprite(scene.render().textures().sprite(scene.render().textures().add(picture)));
  upright.setClip({-5, -5}, {5, -0.5f});
  SpriteRenderer& turned = scene.addSprite("turned", {1.5f, 0}, {2, 2}, {1, 1, 1, 1});
  turned.setSprite(upright.sprite());
  turned.object().transform().setLocalEulerAngles({0, 0, 90});  // red on the left, blue on the right
  turned.setClip({1.5f, -5}, {5, 5});
  const Image shot = scene.screenshot();
  const auto pixel = [&](Vec2 world) {
    const Vec2 at = scene.camera().worldToScreen(world);
    return shot.at(static_cast<int>(at.x), static_cast<int>(at.y));
  };
  EXPECT_EQ(pixel({-1.5f, -0.75f}), kBlue);
  EXPECT_EQ(pixel({-1.5f, -0.25f}), kBlack);  // above the rectangle
  EXPECT_EQ(pixel({-1.5f, 0.5f}), kBlack);
  EXPECT_EQ(pixel({2.25f, 0}), kBlue);
  EXPECT_EQ(pixel({1.25f, 0}), kBlack);
}

TEST(SpriteRenderer, WideOutputDrawsTheWorldAndTheBackgroundToItsEdges) {
  test::RenderScene scene({1280, 720});  // 72 pixels a unit: the world spans x ±8.9
  scene.camera().setBackgroundColor({0, 0, 1, 1});
  scene.addSprite("huge", {0, 0}, {12, 12}, {1, 0, 0, 1});  // x 208 to 1072
  const Image shot = scene.screenshot();
  EXPECT_EQ(shot.at(640, 360), kRed);
  EXPECT_EQ(shot.at(215, 10), kRed);
  EXPECT_EQ(shot.at(1065, 710), kRed);
  EXPECT_EQ(shot.at(200, 360), kBlue);  // the background, where bars were
  EXPECT_EQ(shot.at(2, 2), kBlue);
  EXPECT_EQ(shot.at(1277, 717), kBlue);
}

TEST(SpriteRenderer, SlicedSpriteKeepsItsCornersWhenStretched) {
  test::RenderScene scene;
  // 20 × 20 pixels: a red frame 5 pixels wide around white.
  Image framed(20, 20, {255, 0, 0, 255});
  framed.copyFrom(Image(10, 10, {255, 255, 255, 255}), 5, 5);
  SpriteRenderer& panel = scene.addSprite("panel", {0, 0}, {4, 2}, {1, 1, 1, 1});
  panel.setSprite(scene.render().textures().sprite(scene.render().textures().add(framed)));
  panel.setPixelsPerUnit(10);  // the frame is 0.5 units wide wherever the sprite is stretched
  panel.setSliceBorder(5);
  const auto pixel = [&](const Image& shot, Vec2 world) {
    const Vec2 at = scene.camera().worldToScreen(world);
    return shot.at(static_cast<int>(at.x), static_cast<int>(at.y));
  };
  Image shot = scene.screenshot();
  EXPECT_EQ(pixel(shot, {-1.75f, 0}), kRed);  // inside the frame's left side
  EXPECT_EQ(pixel(shot, {-1.25f, 0}), (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(pixel(shot, {0, 0.75f}), kRed);  // the top side
  EXPECT_EQ(pixel(shot, {0, 0.25f}), (Rgba8{255, 255, 255, 255}));

  panel.setSliceBorder(0);  // stretched whole, the frame's left side is a quarter of the width
  shot = scene.screenshot();
  EXPECT_EQ(pixel(shot, {-1.25f, 0}), kRed);
}

struct OverlapCase {
  const char* name;
  const char* firstLayer;
  int firstOrder;
  const char* secondLayer;
  int secondOrder;
  Rgba8 seen;  // the first sprite is red, the second blue
};

class SortingOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(SortingOverlap, LayerThenOrderThenArrivalDecide) {
  const OverlapCase& c = GetParam();
  test::RenderScene scene;
  scene.render().sortingLayers().set({"Back", "Default", "Front"});
  SpriteRenderer& first = scene.addSprite("first", {0, 0}, {2, 2}, {1, 0, 0, 1});
  first.setSortingLayerName(c.firstLayer);
  first.setSortingOrder(c.firstOrder);
  SpriteRenderer& second = scene.addSprite("second", {0.5f, 0}, {2, 2}, {0, 0, 1, 1});
  second.setSortingLayerName(c.secondLayer);
  second.setSortingOrder(c.secondOrder);
  const Image shot = scene.screenshot();
  EXPECT_EQ(shot.at(280, 480), c.seen);  // world (0.1, 0): both cover it
}

INSTANTIATE_TEST_SUITE_P(Cases, SortingOverlap,
                         ::testing::Values(OverlapCase{"higherOrderOnTop", "Default", 3, "Default", 1, kRed},
                                           OverlapCase{"laterLayerBeatsOrder", "Front", -5, "Default", 100, kRed},
                                           OverlapCase{"earlierLayerBelow", "Back", 9, "Default", 0, kBlue},
                                           OverlapCase{"tieGoesToTheLaterOne", "Default", 0, "Default", 0, kBlue},
                                           OverlapCase{"unknownLayerDrawsOnDefault", "Nowhere", 2, "Default", 1, kRed}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qv
