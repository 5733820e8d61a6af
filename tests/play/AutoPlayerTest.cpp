// The bot plays as a player would: it closes the panels a player waves away, and it only ever presses
// where a finger can reach the board's touch area.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/UiSystem.h"
#include "play/AutoPlayer.h"
#include "play/GameControll.h"
#include "scenes/Game.h"
#include "services/MoreAppController.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv::test {
namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

bool panelOpen(Engine& engine, const std::string& name) {
  for (const Panel* panel : engine.system<UiSystem>()->panels())
    if (panel->object().name() == name) return true;
  return false;
}

// As the application starts: the boot scene (with the run-long promotion and the network check), then
// the game scene at `level`.
void bootInto(GameHarness& h, int level) {
  installGame(h.engine(), GameLaunch{level, std::nullopt});
  h.engine().loadScene(0);
  ASSERT_TRUE(h.stepUntil([] { return GameControll::instane != nullptr; }, 600));
  h.step();
}

struct PanelCase {
  const char* panel;
  void (*open)(Engine&);  // opens it over the board; nothing: the level start opens it
};

void openPanel(Engine& engine, const char* name) { engine.findIncludingInactive(name)->setActive(true); }

// As the promotion's controller shows it once its pictures are in.
void openPromotion(Engine& engine) {
  MoreAppController::isShowing = true;
  openPanel(engine, "SmartMoreApp");
}

class BotClosesPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(BotClosesPanel, WithItsOwnButtonAndPlaysOn) {
  const PanelCase& c = GetParam();
  GameHarness h(1, R"({"networkReachable": true})");
  std::string counts;
  for (int level = 1; level <= 8; ++level) {
    counts += level == 1 ? "5" : "\n5";
    h.writeLevel(level, levelText({{40, {1, 3}}, {76, {1, 3}}}, 81));
  }
  h.writeBallCounts(counts);
  bootInto(h, 8);
  if (c.open) c.open(h.engine());
  ASSERT_TRUE(panelOpen(h.engine(), c.panel));
  AutoPlayer& bot = h.engine().addSystem(std::make_unique<AutoPlayer>(h.engine()));
  ASSERT_TRUE(h.stepUntil([&] { return bot.shots() >= 1; }, 600));
  EXPECT_FALSE(panelOpen(h.engine(), c.panel));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BotClosesPanel,
    ::testing::Values(PanelCase{"ReviewClickWindow", nullptr}, PanelCase{"SmartMoreApp", openPromotion},
                      PanelCase{"panelNewPiece", [](Engine& e) { openPanel(e, "panelNewPiece"); }}),
    [](const auto& param) { return std::string(param.param.panel); });

TEST(AutoPlayerTest, PressesOnlyOnTheScreenWhenTheLaunchPointIsByTheWall) {
  GameHarness h;
  h.writeBallCounts("3");
  // A block at the foot of the rightmost column, the one to save first: from a launch point by the right
  // wall, no aim does better than straight up.
  std::map<int, std::pair<int, int>> cells{{0, {1, 2}}};
  for (int column = 1; column < 9; ++column) cells[72 + column] = {1, 50};  // high above, out of danger
  h.writeLevel(1, levelText(cells, 81));
  h.startGame(1);
  h.game().SetPosBallFirst({4.4f, -5.445f});
  std::vector<Vec2> presses;
  PointerArea& area = *h.game().touchArea;
  area.onPointerDown.subscribe([&] { presses.push_back(area.pointer().screen); });
  AutoPlayer& bot = h.engine().addSystem(std::make_unique<AutoPlayer>(h.engine()));
  ASSERT_TRUE(h.stepUntil([&] { return bot.shots() >= 1; }, 600));
  ASSERT_FALSE(presses.empty());
  for (const Vec2 at : presses) {
    EXPECT_GE(at.x, 0);
    EXPECT_LT(at.x, kWindowWidth);
    EXPECT_GE(at.y, 0);
    EXPECT_LT(at.y, kWindowHeight);
  }
}

}  // namespace
}  // namespace qv::test
