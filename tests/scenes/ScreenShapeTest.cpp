// The game scene on phones of every shape from 3:4 to 9:21: the background reaches every edge, the whole
// board shows at its own proportions with its drawn edge on the walls, the corner buttons sit in the screen's
// corners and the controls under the board, and the camera fit keeps the board's width on the tall ones.
// Each picture is written to shape-<name>-<test>.png in the build folder.

#include "game/Layout.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/PieceArt.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qv::test {
namespace {

struct ShapeCase {
  const char* name;
  int width;
  int height;
};

bool near(const Rgba8& p, const Color& c) {
  const auto close = [](std::uint8_t channel, float value) { return std::abs(channel - value * 255) <= 3; };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

class ScreenShapeTest : public ::testing::TestWithParam<ShapeCase> {
 protected:
  void SetUp() override {
    h.engine().system<RenderSystem>()->setBackend(&backend);
    h.writeBallCounts("12");
    h.writeLevel(1, levelText({{40, {1, 5}}}, 81));
    h.startGame(1);
    h.step(30);  // past the camera fit
  }

  const UiRect& screenRectOf(const char* name) { return h.component<RectTransform>(name).screenRect(); }
  Image screenshot() {
    // Drawn into this test's own folder, then left in the build folder to look at: the shards run side by side.
    const auto file = pictures.path() / "shot.png";
    EXPECT_TRUE(h.engine().system<RenderSystem>()->screenshot(file));
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::error_code ignored;
    std::filesystem::copy_file(
        file,
        std::filesystem::path(QUINTAVEL_BINARY).parent_path() /
            ("shape-" + std::string(GetParam().name) + "-" + test.substr(0, test.find('/')) + ".png"),
        std::filesystem::copy_options::overwrite_existing, ignored);
    return PngFile::read(file);
  }
  Rgba8 pixelAt(const Image& shot, Vec2 world) {
    const Vec2 at = camera().worldToScreen(world);
    return shot.at(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  Camera& camera() { return *h.engine().system<RenderSystem>()->mainCamera(); }
  float width() const { return static_cast<float>(GetParam().width); }
  float height() const { return static_cast<float>(GetParam().height); }

  HeadlessBackend backend{{GetParam().width, GetParam().height}};
  GameHarness h;
  TempDir pictures;
};

TEST_P(ScreenShapeTest, TheBackgroundReachesEveryEdge) {
  const Image shot = screenshot();
  const int w = GetParam().width, hgt = GetParam().height;
  for (const auto& [x, y] : {std::pair{w / 2, 1}, std::pair{w / 2, hgt - 2}, std::pair{1, hgt / 2},
                             std::pair{w - 2, hgt / 2}, std::pair{1, 1}, std::pair{w - 2, hgt - 2}}) {
    EXPECT_TRUE(near(shot.at(x, y), PieceArt::backgroundColor())) << "no bar at " << x << "," << y;
  }
}

// The field's dark inside runs right up to each side wall, and its bright rim lies beyond it: one edge, where
// the balls bounce.
TEST_P(ScreenShapeTest, TheDrawnFieldEndsAtTheWalls) {
  const Image shot = screenshot();
  constexpr float kY = -2.6f;  // an empty stretch of the board
  const Rgba8 field = pixelAt(shot, {-3, kY});
  for (const float side : {-1.0f, 1.0f}) {
    const Rgba8 inside = pixelAt(shot, {side * (layout::kWallX - 0.2f), kY});
    EXPECT_NEAR(inside.r, field.r, 4) << "side " << side;
    EXPECT_NEAR(inside.g, field.g, 4) << "side " << side;
    EXPECT_NEAR(inside.b, field.b, 4) << "side " << side;
    const Rgba8 rim = pixelAt(shot, {side * (layout::kWallX + 0.06f), kY});
    EXPECT_GT(rim.r + rim.g + rim.b, field.r + field.g + field.b + 30) << "the rim beyond side " << side;
  }
}

TEST_P(ScreenShapeTest, TheWholeBoardShowsAndTheTallScreensKeepItsWidth) {
  const Vec2 topLeft = camera().worldToScreen({-layout::kWallX, layout::kTopWallY});
  const Vec2 bottomRight = camera().worldToScreen({layout::kWallX, layout::kBottomY});
  EXPECT_GE(topLeft.x, 0);
  EXPECT_LE(bottomRight.x, width());
  EXPECT_GT(topLeft.y, screenRectOf("ButtonPause").yMax()) << "the board starts under the top bar";
  EXPECT_LE(bottomRight.y, height());
  // Square cells: a unit across is as many pixels as a unit up.
  const Vec2 origin = camera().worldToScreen({0, 0});
  EXPECT_NEAR(camera().worldToScreen({1, 0}).x - origin.x, origin.y - camera().worldToScreen({0, 1}).y, 1e-3f);
  // The field's width fills a screen narrower than 9:16; a wider one shows the camera's full height.
  if (width() / height() <= 9.0f / 16.0f) {
    EXPECT_NEAR(camera().screenToWorld({width(), 0}).x, layout::kCameraHalfWidth, 1e-3f);
  } else {
    EXPECT_NEAR(camera().screenToWorld({0, 0}).y, layout::kCameraY + layout::kCameraHalfHeight, 1e-3f);
  }
}

TEST_P(ScreenShapeTest, ButtonsKeepToTheCornersAndTheControlsToTheBoard) {
  const UiRect& pause = screenRectOf("ButtonPause");
  EXPECT_LT(width() - pause.xMax(), 40) << "the pause button in the top-right corner";
  EXPECT_LT(pause.y, 40);
  const UiRect& touch = screenRectOf("BoardTouchArea");
  const Vec2 boardTop = camera().worldToScreen({0, layout::kTopWallY});
  const Vec2 boardFoot = camera().worldToScreen({0, layout::kBottomY});
  EXPECT_LE(touch.y, boardTop.y) << "the touch area covers the board";
  EXPECT_GE(touch.yMax(), boardFoot.y);
  const UiRect& slider = screenRectOf("slider");
  EXPECT_GT(slider.y, boardFoot.y) << "the slider under the board";
  EXPECT_LT(slider.yMax(), height());
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest,
                         ::testing::Values(ShapeCase{"9x16", 540, 960}, ShapeCase{"9x19_5", 540, 1170},
                                           ShapeCase{"9x21", 540, 1260}, ShapeCase{"3x4", 720, 960}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace qv::test
