// A busy game frame, a full board under a volley with its hit flashes, the counters and buttons around it,
// draws from its textures in a few switches.

#include "platform/render/RenderSystem.h"
#include "support/BoardQueries.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace qv::test {
namespace {

TEST(GameFrameBatching, AVolleyIntoAFullBoardTakesFewTextureSwitches) {
  GameHarness h;
  // Five full rows of numbers too high to break within the volley.
  std::map<int, std::pair<int, int>> cells;
  for (int index = 9; index < 54; ++index) cells[index] = {1, 900 + index};
  h.writeLevel(1, levelText(cells, 81));
  h.writeBallCounts("170");
  h.startGame(1);
  h.step();
  shootAt(h.game(), {3.8f, -3.5f});  // low to the right: long bounces under the board
  const RenderSystem& render = *h.engine().system<RenderSystem>();
  int mostBalls = 0, mostSwitches = 0;
  for (int frame = 0; frame < 600; ++frame) {
    h.step();
    mostBalls = std::max(mostBalls, ballsInPlay());
    mostSwitches = std::max(mostSwitches, render.stats().batches);
  }
  EXPECT_GE(mostBalls, 8);
  EXPECT_LE(mostSwitches, 8);
}

}  // namespace
}  // namespace qv::test
