// The bombs' blasts stay inside the board's window: none is drawn above the top wall, past a side wall or
// below the board, wherever its bomb stood.

#include "game/Layout.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "pools/ObjectPooler.h"
#include "pools/ObjectPoolerManager.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace qv::test {
namespace {

struct Blast {
  const char* name;
  ObjectPooler* ObjectPoolerManager::*pool;
  Vec3 at;  // where its bomb puts it
};

void PrintTo(const Blast& blast, std::ostream* out) { *out << blast.name; }

class EffectWindowTest : public ::testing::TestWithParam<Blast> {};

TEST_P(EffectWindowTest, TheBlastIsDrawnInsideTheBoard) {
  GameHarness h;
  h.writeLevel(1, levelText({{40, {1, 5}}}, 81));
  h.writeBallCounts("3");
  h.startGame(1);
  h.step();
  ASSERT_TRUE(spawnPooledAt(ObjectPoolerManager::Instance->*GetParam().pool, GetParam().at));
  RenderSystem& render = *h.engine().system<RenderSystem>();
  const Camera& camera = *render.mainCamera();
  for (int frame = 0; frame < 10; ++frame) {  // through the blast's swell
    h.step();
    int drawn = 0;
    for (const DrawVertex& vertex : render.drawList().vertices()) {
      // The blasts' colours, white-hot at first and cooling to orange, whatever their fade.
      const Color c = vertex.color;
      const float cooled = (1 - c.g) / 0.28f;
      if (c.r < 0.99f || cooled < -0.01f || cooled > 1.01f || std::abs(c.b - (0.92f - 0.62f * cooled)) > 0.02f)
        continue;
      const Vec2 p = camera.screenToWorld(vertex.position);
      ++drawn;
      EXPECT_LE(p.y, layout::kTopWallY + 1e-3f) << "frame " << frame;
      EXPECT_GE(p.y, layout::kBottomY - 1e-3f) << "frame " << frame;
      EXPECT_LE(std::abs(p.x), layout::kWallX + 1e-3f) << "frame " << frame;
    }
    EXPECT_GT(drawn, 0) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bombs, EffectWindowTest,
    ::testing::Values(Blast{"column", &ObjectPoolerManager::effectBoomVerticalPooler, {0, 0.59f, 0}},
                      Blast{"row", &ObjectPoolerManager::effectBoomHorizontalPooler, {0, -3.41f, 0}},
                      Blast{"areaInTheTopCorner", &ObjectPoolerManager::effectBoomSquarePooler, {-4, 4.59f, 0}}),
    [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace qv::test
