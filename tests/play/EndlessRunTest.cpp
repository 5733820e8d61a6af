// Endless runs in the game scene: a run killed mid-way resumes as it stood, beside a level game's saved game
// it never touches; a run ends at the danger line with its bests kept and retry starts another board; a
// cleared board just goes on.

#include "game/DataString.h"
#include "game/PlayState.h"
#include "level/EndlessRecords.h"
#include "level/EndlessRows.h"
#include "level/EndlessSave.h"
#include "level/LevelText.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/RecordingAnalyticsLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "scenes/Game.h"
#include "screens/ControlContinue.h"
#include "screens/ControlEndgame.h"
#include "support/BoardQueries.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/VideoSteps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace qv::test {
namespace {

constexpr std::uint64_t kSeed = 7;

GameLaunch endlessLaunch(bool bot) {
  GameLaunch launch;
  launch.endless = true;
  if (bot) launch.autoplay = BotSkill::strong();
  return launch;
}

// The blocks as a player sees them: number, column and row (an advance is a shade short of a row, and a
// resumed board stands on its rows again), in a fixed order.
std::vector<std::tuple<int, long, long>> shownBlocks() {
  std::vector<std::tuple<int, long, long>> out;
  for (const auto& [index, block] : blocksByIndex())
    out.emplace_back(block.value, std::lround(block.at.x * 100), std::lround(block.at.y));
  std::sort(out.begin(), out.end());
  return out;
}

class EndlessRunTest : public ::testing::Test {
 protected:
  EndlessRunTest() : h(kSeed) {
    h.writeBallCounts("3");
    h.writeLevel(1, levelText({{40, {1, 5}}}, 81));
  }

  // Runs until the turn is open at `turn` or later, the board at rest; false when the frames run out.
  bool playUntilTurn(int turn, int maxFrames = 30000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      GameControll& game = h.game();
      if (game.endTurn && game.ballEnd && game.endlessRun().turn() >= turn) return true;
      h.step();
    }
    return false;
  }

  // A saved run whose board holds `codes` and `values` (nine cells a row from the lowest window row).
  void writeSavedRun(int turn, const std::vector<std::int32_t>& codes, const std::vector<std::int32_t>& values) {
    EndlessSave run;
    run.seed = kSeed;
    run.turn = turn;
    run.rows = turn;
    run.balls = 1;
    const auto line = [](const std::vector<std::int32_t>& cells) {
      std::string text;
      for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell)
        text += (text.empty() ? "" : ",") + std::to_string(*cell);
      return text;
    };
    Preferences& prefs = h.engine().prefs();
    run.write(prefs, DataString::endlessRunPrefix, line(codes), line(values));
    EndlessSave::setResumable(prefs, DataString::endlessRunPrefix, true);
  }

  GameHarness h;
};

TEST_F(EndlessRunTest, AKilledRunResumesAsItStoodAndLeavesTheLevelGamesSaveAlone) {
  Preferences& prefs = h.engine().prefs();
  const std::vector<std::pair<const char*, std::string>> levelSave{
      {DataString::key, "1,0,0"}, {DataString::value, "9,0,0"}, {DataString::scorePlaying, "120"}};
  for (const auto& [key, value] : levelSave) prefs.setString(key, value);
  prefs.setInt(DataString::playing, 1);
  h.startGame(endlessLaunch(true));
  ASSERT_TRUE(playUntilTurn(4));
  const GameControll& before = h.game();
  const int turn = before.endlessRun().turn();
  const std::uint64_t seed = before.endlessRun().seed();
  const int score = before.score;
  const int balls = GameControll::totalBall;
  const auto board = shownBlocks();
  ASSERT_FALSE(board.empty());

  h.restart();  // no quit: the store holds what the last frame wrote
  h.startGame(endlessLaunch(false));
  const GameControll& after = h.game();
  EXPECT_EQ(after.endlessRun().turn(), turn);
  EXPECT_EQ(after.endlessRun().seed(), seed);
  EXPECT_EQ(after.score, score);
  EXPECT_EQ(GameControll::totalBall, balls);
  EXPECT_EQ(after.txtStage->text(), "Turn " + std::to_string(turn));
  h.step();
  EXPECT_EQ(shownBlocks(), board);
  for (const auto& [key, value] : levelSave) EXPECT_EQ(h.engine().prefs().getString(key), value) << key;
  EXPECT_EQ(h.engine().prefs().getInt(DataString::playing), 1);
}

TEST_F(EndlessRunTest, TheRunEndsAtTheDangerLineWithItsBestKeptAndRetryStartsAnotherBoard) {
  std::vector<std::int32_t> codes(81, 0), values(81, 0);
  codes[4] = 1;  // a block on the lowest row: the next advance carries it onto the line
  values[4] = 500;
  writeSavedRun(12, codes, values);
  h.startGame(endlessLaunch(false));
  ASSERT_EQ(h.game().endlessRun().turn(), 12);
  shootAt(h.game(), {3.5f, 0});
  const SceneObject* panel = h.game().panelEndgame;
  for (int frame = 0; frame < 3000 && !panel->activeSelf(); ++frame) h.step();
  ASSERT_TRUE(panel->activeSelf());
  const auto* end = panel->getComponent<ControlEndgame>();
  EXPECT_EQ(end->txtStatus->text(), "RUN OVER");
  EXPECT_EQ(end->runFigure->text(), "12");
  EXPECT_EQ(end->bestLine->text(), "NEW BEST!");
  const Preferences& prefs = h.engine().prefs();
  EXPECT_EQ(EndlessRecords::bestTurns(prefs), 12);
  EXPECT_EQ(prefs.getInt(std::string(DataString::endlessRunPrefix) + "playing"), 0);
  EXPECT_EQ(h.analytics().count("endless_start"), 1);
  EXPECT_EQ(h.analytics().count("endless_end"), 1);

  ASSERT_TRUE(h.component<Button>("ButtonRetry").click());
  h.step(3);
  EXPECT_EQ(h.game().endlessRun().turn(), 1);
  EXPECT_NE(h.game().endlessRun().seed(), kSeed);
  EXPECT_EQ(EndlessRecords::bestTurns(h.engine().prefs()), 12);
  EXPECT_EQ(h.analytics().count("endless_start"), 2);
}

TEST_F(EndlessRunTest, TheContinueWorksOnceARunEvenAcrossAKill) {
  useVideo(h.engine(), true);
  std::vector<std::int32_t> codes(81, 0), values(81, 0);
  codes[4] = 1;  // on the lowest row, too strong to break: the next advance carries it onto the line
  values[4] = 5000;
  writeSavedRun(12, codes, values);
  h.startGame(endlessLaunch(false));
  shootAt(h.game(), {3.5f, 0});
  ASSERT_TRUE(h.stepUntil([&] { return h.game().panelContinue->activeSelf(); }, 3000));
  h.game().panelContinue->getComponent<ControlContinue>()->ButtonContinue();
  ASSERT_TRUE(h.stepUntil([&] { return h.game().endTurn && !h.game().panelContinue->activeSelf(); }, 3000));
  EXPECT_FALSE(h.game().panelEndgame->activeSelf());

  h.restart();
  useVideo(h.engine(), true);
  h.startGame(endlessLaunch(false));
  ASSERT_EQ(h.game().endlessRun().turn(), 12) << "the lifted run resumes";
  // Shots wide of the block until it reaches the line again: no second offer, the run ends.
  const bool ended = h.stepUntil(
      [&] {
        GameControll& game = h.game();
        if (game.endTurn) shootAt(game, {-3.5f, 0});
        return game.panelEndgame->activeSelf() || game.panelContinue->activeSelf();
      },
      20000);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(h.game().panelEndgame->activeSelf());
  EXPECT_FALSE(h.game().panelContinue->activeSelf());
}

TEST_F(EndlessRunTest, AClearedBoardGoesOnWithTheNextRow) {
  std::vector<std::int32_t> codes(81, 0), values(81, 0);
  codes[76] = 1;  // one weak block on the top row, straight above the launch point
  values[76] = 1;
  writeSavedRun(3, codes, values);
  h.startGame(endlessLaunch(false));
  shootAt(h.game(), {0, 0});
  ASSERT_TRUE(playUntilTurn(4, 3000));
  EXPECT_FALSE(h.game().panelEndgame->activeSelf());
  const qv::EndlessRow next = qv::endlessRow(kSeed, 4);
  const int nextBlocks = static_cast<int>(std::count_if(next.codes.begin(), next.codes.end(), qv::isBlockCode));
  EXPECT_EQ(static_cast<int>(blocksByIndex().size()), nextBlocks);
}

}  // namespace
}  // namespace qv::test
