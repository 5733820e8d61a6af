#include "platform/backend/headless/SoftwareCanvas.h"

#include "platform/render/DrawList.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextureStore.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SoftwareCanvasTest, AHugeSupersampledOutputIsDrawnToItsLastRow) {
  constexpr int kSide = 8192;  // three times that, supersampled, passes what SDL's blitters can address
  TextureStore textures;
  const TextureHandle red = textures.add(Image(4, 4, {255, 0, 0, 255}));
  const Viewport viewport = Viewport::whole(kSide, kSide);
  DrawList list;
  const float right = viewport.x + viewport.width;
  list.addRect({}, red, right - 16, kSide - 16, 16, 16, {0, 0, 1, 1}, {1, 1, 1, 1});
  list.finish();

  SoftwareCanvas canvas(kSide, kSide, 3);
  ASSERT_TRUE(canvas.usable());
  canvas.paint(RenderFrame{list, textures, viewport, {0, 0, 0, 1}, {0, 0, 0, 1}});
  const Image shot = canvas.pixels();
  ASSERT_EQ(shot.width(), kSide);
  EXPECT_EQ(shot.at(static_cast<int>(right) - 8, kSide - 8), (Rgba8{255, 0, 0, 255}));
}

// Plain colour drawn from a white texel of a picture fills the SDL software renderer's rectangle in that
// colour, blended over what lies under it, as plain colour does.
TEST(SoftwareCanvasTest, PlainColourFromAWhiteTexelFillsLikePlainColour) {
  TextureStore textures;
  Image picture(8, 8, {0, 0, 255, 255});
  for (int k = 0; k < 9; ++k) picture.at(k % 3, k / 3) = {255, 255, 255, 255};
  const TextureHandle blue = textures.add(std::move(picture));
  const Viewport viewport = Viewport::whole(90, 160);
  DrawList list;
  list.addRect({0, 0, 0}, blue, viewport.x, viewport.y, 40, 40, {0, 0, 1, 1}, {1, 1, 1, 1});
  list.addRect({0, 0, 1}, {}, viewport.x + 20, viewport.y, 40, 40, {}, {1, 0, 0, 0.5f});
  const DrawList::Clip clip{viewport.clip(), textures};
  list.finish(&clip);
  ASSERT_EQ(list.batches().size(), 1u);

  SoftwareCanvas canvas(90, 160, 1);
  ASSERT_TRUE(canvas.usable());
  canvas.paint(RenderFrame{list, textures, viewport, {0, 0, 0, 1}, {0, 0, 0, 1}});
  const Image shot = canvas.pixels();
  const int x = static_cast<int>(viewport.x), y = static_cast<int>(viewport.y);
  const Rgba8 overBlue = shot.at(x + 30, y + 20), overBlack = shot.at(x + 50, y + 20);
  EXPECT_NEAR(overBlue.r, 128, 2);
  EXPECT_NEAR(overBlue.b, 127, 2);
  EXPECT_NEAR(overBlack.r, 128, 2);
  EXPECT_EQ(overBlack.b, 0);
}

// Pictures that meet at a fraction of a pixel leave no pixel between them.
TEST(SoftwareCanvasTest, PicturesThatMeetLeaveNoGap) {
  TextureStore textures;
  const TextureHandle red = textures.add(Image(8, 8, {255, 0, 0, 255}));
  const TextureHandle blue = textures.add(Image(8, 8, {0, 0, 255, 255}));
  const Viewport viewport = Viewport::whole(40, 40);
  DrawList list;
  list.addRect({}, red, 0.6f, 0.6f, 9.7f, 9.7f, {0, 0, 1, 1}, {1, 1, 1, 1});
  list.addRect({}, blue, 10.3f, 0.6f, 9.7f, 9.7f, {0, 0, 1, 1}, {1, 1, 1, 1});
  list.finish();

  SoftwareCanvas canvas(40, 40, 1);
  ASSERT_TRUE(canvas.usable());
  canvas.paint(RenderFrame{list, textures, viewport, {0, 0, 0, 1}, {0, 0, 0, 1}});
  const Image shot = canvas.pixels();
  for (int x = 1; x < 20; ++x) EXPECT_NE(shot.at(x, 5), (Rgba8{0, 0, 0, 255})) << x;
}

}  // namespace
}  // namespace qv
