// Whole turns played from outside: a script through the binary, and the bot through the touch area.

#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "play/AutoPlayer.h"
#include "play/GameControll.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace qv::test {
namespace {

TEST(PlayThroughTest, AScriptThatAimsStraightUpAtAOneBlockLevelWinsIt) {
  TempDir assets, data;
  assets.write("levels/ball_starting.txt", "3");
  assets.write("levels/mapdata1.txt", levelText({{40, {1, 2}}}, 81));  // straight above the launch point
  assets.write("play.txt", "0.5 down 0 2\n0.6 up 0 2\n4 dump\n");
  const ProcessResult run = runProcess(
      QUINTAVEL_BINARY, {"--headless", "--assets", assets.path().string(), "--data-dir", data.path().string(),
                         "--level", "1", "--seconds", "4.2", "--script", (assets.path() / "play.txt").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto state = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')));
  const auto keys = state["keys"].get<std::vector<int>>();
  EXPECT_TRUE(std::none_of(keys.begin(), keys.end(), [](int code) { return code >= 1 && code <= 10; }));
  EXPECT_TRUE(state["board"].empty());
  EXPECT_EQ(state["prefs"]["b"], 2);
  EXPECT_EQ(state["prefs"]["j"], 0);
  EXPECT_EQ(state["ballEnd"], true);
  EXPECT_EQ(state["balls"], 0);
}

TEST(PlayThroughTest, TheBotWinsTheFirstShippedLevelWithinFiveMinutesOfGameTime) {
  GameHarness h;
  h.useShippedLevels();
  // The engine owns the bot, and the reference stays usable for the shot count as long as the
  // harness lives.
  AutoPlayer& bot = h.engine().addSystem(std::make_unique<AutoPlayer>(h.engine()));
  h.startGame(1);
  // 300 × 60 frames are five minutes at 60 frames a second; the wait ends as soon as the win is
  // stored.
  ASSERT_TRUE(h.stepUntil([&] { return h.engine().prefs().getInt("b") == 2; }, 300 * 60));
  EXPECT_GE(bot.shots(), 1);
  EXPECT_TRUE(GameControll::instane->panelEndgame->activeSelf());
}

}  // namespace
}  // namespace qv::test
