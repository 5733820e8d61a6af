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

}  // namespace
}  // namespace qv
