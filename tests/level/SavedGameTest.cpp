#include "game/DataString.h"
#include "level/LevelText.h"
#include "level/Progress.h"
#include "level/SavedLine.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/RecordingAnalyticsLog.h"
#include "play/GameControll.h"
#include "scenes/Game.h"
#include "screens/CheckGameEndFail.h"
#include "screens/ControlEndgame.h"
#include "screens/SettingPause.h"
#include "services/RemoteSettingsHandler.h"
#include "support/BoardQueries.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace qv::test {
namespace {

using Cells = std::map<int, std::pair<int, int>>;

// The height a saved launch point must have: a save with y = -3 has its point replaced by x = 0 at
// this height.
constexpr float kLaunchY = -5.445f;

// The saved keys as the store holds them.
struct Saved {
  // Tests fill these fields by position, so their order matters: swapping balls and score would
  // still compile.
  int level = 1;
  std::string codes;
  std::string values;
  int balls = 10;
  int score = 0;
  float x = 0;
  float y = kLaunchY;
};

// Writes the level under both level keys so that they agree, and marks the game as saved. A test
// that wants an unmarked save or differing levels changes those keys after this call.
void writeSaved(Preferences& prefs, const Saved& s) {
  prefs.setInt(DataString::levelPlaying, s.level);
  prefs.setInt(DataString::levelSave, s.level);
  prefs.setString(DataString::key, s.codes);
  prefs.setString(DataString::value, s.values);
  prefs.setInt(DataString::totalBallPlaying, s.balls);
  prefs.setInt(DataString::scorePlaying, s.score);
  prefs.setFloat(DataString::posXFirstBall, s.x);
  prefs.setFloat(DataString::posYFirstBall, s.y);
  prefs.setInt(DataString::playing, 1);
}

std::vector<std::int32_t> strictCells(const std::string& line) {
  std::string problem;
  auto cells = parseSavedLine(line, problem);
  // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failure the
  // caller gets an empty list and its comparison still runs.
  EXPECT_TRUE(cells) << problem;
  return cells.value_or(std::vector<std::int32_t>{});
}

class SavedGameTest : public ::testing::Test {
 protected:
  void SetUp() override { h.writeBallCounts("10\n12\n14"); }
  // Asks the engine again at each call, so no test keeps a store across restart().
  Preferences& prefs() { return h.engine().prefs(); }
  GameHarness h;
};

// ---- the text form ----

TEST_F(SavedGameTest, TheSavedLinesFollowTheLevelTextFormReBasedOnTheLowestWindowRow) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> codes, values;
    int slAdvance;
    std::string h, i;
    std::vector<std::int32_t> readBack;
  };
  std::vector<std::int32_t> eleven(11, 0), elevenValues(11, 0);
  eleven[9] = 2, eleven[10] = 3, elevenValues[9] = 4, elevenValues[10] = 6;
  const std::vector<Case> cases = {
      {"one row advanced", eleven, elevenValues, 1, "3,2", "6,4", {2, 3}},
      {"not advanced", eleven, elevenValues, 0, "3,2,0,0,0,0,0,0,0,0,0", "6,4,0,0,0,0,0,0,0,0,0", eleven},
      {"lifted above the start",
       {7, 0, 1},
       {5, 0, -9},
       -1,
       "1,0,7,0,0,0,0,0,0,0,0,0",
       "-9,0,5,0,0,0,0,0,0,0,0,0",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 1}},
      {"advanced past every cell", std::vector<std::int32_t>(27, 1), std::vector<std::int32_t>(27, 1), 5, "", "", {}},
  };
  h.writeLevel(1, "1.1");
  h.startGame(1);
  GameControll& g = h.game();
  for (const Case& c : cases) {
    *GameControll::keysDim = c.codes;
    *GameControll::valuesDim = c.values;
    g.slAdvance = c.slAdvance;
    g.SaveGame();
    EXPECT_EQ(prefs().getString("h"), c.h) << c.what;
    EXPECT_EQ(prefs().getString("i"), c.i) << c.what;
    EXPECT_EQ(strictCells(c.h), c.readBack) << c.what;
    EXPECT_EQ(parseCellLine(c.h), c.readBack) << c.what << ": the level-text reader agrees";
  }
}

TEST_F(SavedGameTest, TheStrictReaderRefusesWhatTheGameNeverWrites) {
  // Several of these would pass the level-text reader with a token skipped. In a saved pair that
  // would shift the codes against their values, so the strict reader gives no list at all.
  for (const char* line : {"1,,2", ",1", "1,", " 1,2", "1, 2", "+1", "1.5", "2147483648", "1x", "--1"}) {
    std::string problem;
    EXPECT_FALSE(parseSavedLine(line, problem)) << line;
    EXPECT_NE(problem.find("is not a decimal 32-bit integer"), std::string::npos) << line;
  }
  EXPECT_EQ(strictCells("-2147483648,0,2147483647"), (std::vector<std::int32_t>{2147483647, 0, -2147483648}));
}

TEST_F(SavedGameTest, SaveThenLoadOfRandomBoardsGivesTheSameCellsReBasedAndTheSamePieces) {
  // The fixed seed repeats the same boards on each run with the same standard library, and the
  // trace below names the failing trial.
  std::mt19937 random(7041);
  // Four of the eighteen entries are 0, so boards have gaps. 11 counts as a brick without placing
  // a piece, and 18, 21 and 24 are special pieces.
  const std::int32_t codes[] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 21, 24};
  for (int trial = 0; trial < 24; ++trial) {
    GameHarness run;
    run.writeBallCounts("10");
    run.writeLevel(1, levelText({{0, {1, 1}}}, 1));
    run.startGame(1);
    // Covers boards below and above the 81 slots.
    const int count = std::uniform_int_distribution<int>(9, 130)(random);
    // Rounds up to whole rows: 10 cells give (10 + 8) / 9 = 2.
    const int rows = (count + 8) / 9;
    // A negative advance adds empty rows below the board, and the upper end goes beyond the last
    // row, so some trials leave nothing to save.
    const int slAdvance = std::uniform_int_distribution<int>(-4, rows + 1)(random);
    SCOPED_TRACE("trial " + std::to_string(trial) + ": " + std::to_string(count) + " cells, slAdvance " +
                 std::to_string(slAdvance));
    std::vector<std::int32_t> keys(static_cast<std::size_t>(count)), values(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      keys[i] = codes[std::uniform_int_distribution<std::size_t>(0, std::size(codes) - 1)(random)];
      values[i] = keys[i] ? std::uniform_int_distribution<int>(1, 300)(random) : 0;
    }
    keys.back() = 5;  // a block in the highest row, so a board that reaches it holds one
    values.back() = 40;
    *GameControll::keysDim = keys;
    *GameControll::valuesDim = values;
    run.game().slAdvance = slAdvance;
    run.game().SaveGame();

    run.restart();
    run.startGame(0);
    GameControll& g = run.game();
    const int lowest = 9 * slAdvance;
    // With 20 cells and an advance of 3, 27 is greater than 19 and the saved lines are empty. In
    // the other trials the block in the last cell survives the cut, so the board has to be
    // resumed.
    if (lowest > count - 1) {
      EXPECT_EQ(*g.keys, (std::vector<std::int32_t>{1})) << "nothing to resume: the level afresh";
      continue;
    }
    std::vector<std::int32_t> expectedKeys, expectedValues;
    // The new list index 0 is the old 9 × slAdvance; rows under the old list are empty.
    for (int old = lowest; old < count; ++old) {
      // An advance of -1 starts at old = -9 and gives nine zeros first. The sign is tested before
      // the cast, since a negative number would turn into a huge index.
      expectedKeys.push_back(old < 0 ? 0 : keys[static_cast<std::size_t>(old)]);
      expectedValues.push_back(old < 0 ? 0 : values[static_cast<std::size_t>(old)]);
    }
    ASSERT_EQ(*g.keys, expectedKeys);
    EXPECT_EQ(*g.values, expectedValues);
    // The loaded lists already start at the lowest row, so keeping the old advance would cut rows
    // away a second time at the next save.
    EXPECT_EQ(g.slAdvance, 0);
    run.step();
    const auto blocks = blocksByIndex();
    std::size_t expectedBlocks = 0;
    // Cells from index 81 on have no slot and stay in the list alone.
    for (std::size_t k = 0; k < expectedKeys.size() && k < 81; ++k) {
      if (!isBlockCode(expectedKeys[k])) continue;
      ++expectedBlocks;
      const auto found = blocks.find(static_cast<int>(k));
      ASSERT_NE(found, blocks.end()) << "list index " << k;
      // The list keeps the plain value while the piece shows the doubled one: code 2 with 40 gives
      // a block of 80.
      EXPECT_EQ(found->second.value, expectedKeys[k] == 2 ? 2 * expectedValues[k] : expectedValues[k]) << k;
      EXPECT_FLOAT_EQ(found->second.at.y, g.posSpawnItem[k].y) << k;
      EXPECT_FLOAT_EQ(found->second.at.x, g.posSpawnItem[k].x) << k;
    }
    // Each expected block was found above, so equal counts rule out extra ones.
    EXPECT_EQ(blocks.size(), expectedBlocks);
  }
}

// ---- resuming ----

TEST_F(SavedGameTest, SceneStartResumesOnlyTheSavedGameOfTheChosenOrUnlockedLevel) {
  struct Case {
    int chosen, unlocked, playing, savedLevel;
    bool resumes;
  };
  const Case cases[] = {
      {0, 3, 0, 2, false}, {0, 3, 1, 2, true},  {2, 3, 1, 3, false},
      {3, 3, 0, 3, false}, {3, 3, 1, 2, false}, {3, 3, 1, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chosen " + std::to_string(c.chosen) + ", unlocked " + std::to_string(c.unlocked) + ", saved " +
                 std::to_string(c.playing) + " of level " + std::to_string(c.savedLevel));
    GameHarness run;
    run.writeBallCounts("10\n12\n14");
    // The block value names the level, 10, 20 or 30, so a fresh start differs from the saved 77
    // and tells which level was loaded.
    for (int level = 1; level <= 3; ++level) run.writeLevel(level, levelText({{0, {1, 10 * level}}}, 1));
    Preferences& p = run.engine().prefs();
    p.setInt("b", c.unlocked);
    writeSaved(p, {c.savedLevel, "1,0,0,0,0,0", "77,0,0,0,0,0", 21, 300, 1.5f, kLaunchY});
    // Has to follow writeSaved, which marks the game as saved.
    p.setInt("j", c.playing);
    run.startGame(c.chosen);
    GameControll& g = run.game();
    if (c.resumes) {
      EXPECT_EQ(GameControll::levelPlaying, c.savedLevel);
      // The first of six tokens lands on index 5.
      EXPECT_EQ(*g.values, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 77}));
      EXPECT_EQ(g.score, 300);
      EXPECT_EQ(GameControll::totalBall, 21);
      EXPECT_FLOAT_EQ(g.posBallFirst.x, 1.5f);
    } else {
      const int level = c.chosen ? c.chosen : c.unlocked;
      EXPECT_EQ(GameControll::levelPlaying, level);
      EXPECT_EQ(*g.values, (std::vector<std::int32_t>{10 * level}));
      EXPECT_EQ(g.score, 0);
      EXPECT_FLOAT_EQ(g.posBallFirst.x, 0);
    }
  }
}

TEST_F(SavedGameTest, AVolleyInFlightIsNotSavedAndTheNextTurnBoundaryIs) {
  Cells cells;
  // Fills row 4 from wall to wall with blocks. Index 85 below is in row 9, above the 81 slots, so
  // that block starts in the list alone.
  for (int c = 0; c < 9; ++c) cells[36 + c] = {1, 40};
  cells[85] = {1, 5};
  h.writeBallCounts("8");
  h.writeLevel(1, levelText(cells, 90));
  h.startGame(1);
  h.step();
  GameControll& g = h.game();
  const std::string codesAtStart = prefs().getString("h");
  const std::string valuesAtStart = prefs().getString("i");
  // A copy, because hits write into the same list; a reference would compare equal to itself and
  // the wait below would never end early.
  const std::vector<std::int32_t> cellsAtStart = *GameControll::valuesDim;

  LogCapture log;
  shootAt(g, {0.3f, 0});
  // Waits until a hit has changed the list while balls still fly. Without that change, unchanged
  // saved lines would prove nothing.
  ASSERT_TRUE(h.stepUntil([&] { return ballsInPlay() > 0 && *GameControll::valuesDim != cellsAtStart; }, 600));
  EXPECT_EQ(prefs().getString("h"), codesAtStart);
  EXPECT_EQ(prefs().getString("i"), valuesAtStart);
  EXPECT_FALSE(log.contains("game saved"));

  ASSERT_TRUE(h.stepUntil([&] { return g.slAdvance == 1; }, 3000));
  // Builds the expected line from the live list with one row cut off, so the save must have used
  // the new advance.
  EXPECT_EQ(prefs().getString("i"), savedLine(*GameControll::valuesDim, GameControll::valuesDim->size(), 1));
  EXPECT_NE(prefs().getString("i"), valuesAtStart);
  int saves = 0;
  // rfind with position 0 matches at the start of the line alone, so the text elsewhere in a
  // message does not count.
  for (const std::string& line : log.lines()) saves += line.rfind("game saved: ", 0) == 0;
  EXPECT_EQ(saves, 1) << "one save per turn, after the advance";
}

TEST_F(SavedGameTest, ADoubledBlockHitOnceResumesAtItsNumber) {
  // Index 13 is row 1, column 4, and shows 2 · 7 = 14. The second block stays unhit.
  h.writeLevel(1, levelText({{13, {2, 7}}, {40, {1, 9}}}, 81));
  h.startGame(1);
  h.step();
  ASSERT_EQ(blocksByIndex().at(13).value, 14);
  for (SceneObject* piece : ObjectPoolerManager::Instance->squarePooler->PooledObjects) {
    // The piece is found by its stt, because the pool list is not ordered by cell.
    if (piece->activeInHierarchy() && piece->getComponent<Item>()->stt == 13) piece->getComponent<Item>()->TakeDamage();
  }
  h.game().EndTurn();
  // The advance runs over several frames, and the restart has to wait for the save that follows
  // it.
  ASSERT_TRUE(h.stepUntil([&] { return h.game().slAdvance == 1; }, 300));

  h.restart();
  h.startGame(0);
  h.step();
  // One advance moves index 13 to 13 - 9 = 4. Had the code stayed 2, the resumed block would show
  // 26 instead of 13.
  EXPECT_EQ((*GameControll::keysDim)[4], 1) << "a hit block is an ordinary block with its number";
  EXPECT_EQ(blocksByIndex().at(4).value, 13);
}

TEST_F(SavedGameTest, TheRemoteBallBonusIsAddedOnceAtTheLevelsStartAndNotAgainOnResume) {
  h.writeLevel(1, levelText({{40, {1, 9}}}, 81));
  // The last good server values, as a run that fetched them left them; the handler reads them at its start.
  h.dataDir().write("remote_config.json", R"({"ball_bonus": 3})");
  const auto withBonus = [this] {
    SceneObject& remote = h.engine().createObject("RemoteSettings");
    remote.addComponent<RemoteSettingsHandler>();
    h.engine().keepAcrossScenes(remote);
  };
  withBonus();
  h.startGame(1);
  EXPECT_EQ(GameControll::totalBall, 13);
  for (int resume = 0; resume < 2; ++resume) {
    h.restart();
    withBonus();
    h.startGame(0);
    EXPECT_EQ(GameControll::totalBall, 13);
    EXPECT_EQ(prefs().getInt("f"), 13);
  }
  h.game().StartPlay();  // the same level afresh
  EXPECT_EQ(GameControll::totalBall, 13);
}

// A continue is one per attempt, however often the game is closed and resumed in between.
TEST_F(SavedGameTest, AUsedContinueIsSavedWithTheGameAndAnOlderSaveReadsAsUnused) {
  struct Case {
    const char* what;
    bool continued;
    bool olderSave;
    bool usedAfterResume;
  };
  for (const Case c : {Case{"continued", true, false, true}, Case{"not continued", false, false, false},
                       Case{"a save from before the flag", true, true, false}}) {
    SCOPED_TRACE(c.what);
    GameHarness run;
    run.writeBallCounts("10");
    run.writeLevel(1, levelText({{40, {1, 9}}}, 81));
    run.startGame(1);
    run.step();
    GameControll& g = run.game();
    if (c.continued) {
      g.FinishAds();
      ASSERT_TRUE(run.stepUntil([&] { return g.slAdvance == -4; }, 600));
    } else {
      g.EndTurn();
      ASSERT_TRUE(run.stepUntil([&] { return g.slAdvance == 1; }, 600));
    }
    run.step();
    ASSERT_EQ(run.engine().prefs().getInt("j"), 1);
    run.restart();
    if (c.olderSave) run.engine().prefs().deleteKey(DataString::continueUsed);
    run.startGame(0);
    ASSERT_EQ(run.game().slAdvance, 0) << "resumed";
    EXPECT_EQ(CheckGameEndFail::checkWatchedVideos, c.usedAfterResume);
  }
}

// Pause or quit with every block broken while balls are still flying.
class CreditTest : public SavedGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CreditTest, PauseAndQuitCreditAClearedBoardWithBallsInFlight) {
  const bool pause = GetParam();
  Cells cells;
  for (int c = 2; c < 7; ++c) cells[36 + c] = {1, 30};
  h.writeBallCounts("40");
  h.writeLevel(1, levelText(cells, 81));
  // Starts the best result at zero, so the stars found there later come from the credit.
  prefs().setInt("1", 0);
  h.startGame(1);
  h.step();
  GameControll& g = h.game();
  shootAt(g, {0.4f, 0});
  // Several balls must be under way before the blocks go, so that the turn is still running when
  // the game is paused or quit.
  ASSERT_TRUE(h.stepUntil([] { return ballsInPlay() >= 4; }, 600));
  // Breaks the blocks with hits instead of switching the pieces off, because hits also update the
  // cell list, which counts for a cleared level as well.
  for (SceneObject* piece : ObjectPoolerManager::Instance->squarePooler->PooledObjects) {
    while (piece->activeInHierarchy()) piece->getComponent<Item>()->TakeDamage();
  }
  h.step();
  ASSERT_GT(ballsInPlay(), 0);
  // With zero stars the later comparison would hold even if nothing had been recorded.
  ASSERT_GT(g.star, 0);

  if (pause) {
    g.ButtonPause();
  } else {
    h.engine().quit();
  }
  // The credit comes at once, before the turn ends: level 2 is unlocked, the stars are stored and
  // the save mark is removed, so the cleared board is not resumed.
  EXPECT_EQ(prefs().getInt("b"), 2);
  EXPECT_EQ(prefs().getInt("1"), g.star);
  EXPECT_EQ(prefs().getInt("j"), 0);
  if (!pause) return;
  EXPECT_TRUE(g.panelPause->activeSelf());
  EXPECT_EQ(h.engine().time().timeScale(), 0);
  // The pause set the time scale to 0, so the game has to be continued before the balls can land
  // and end the turn.
  g.panelPause->getComponent<SettingPause>()->ButContinue();
  ASSERT_TRUE(h.stepUntil([&] { return g.panelEndgame->activeSelf(); }, 3000)) << "the turn still ends in the win";
  EXPECT_TRUE(ControlEndgame::win);
  // The same win reaches its regular end here and must not unlock a further level.
  EXPECT_EQ(prefs().getInt("b"), 2);
}

// Makes two tests, the first for pausing and the second for quitting.
INSTANTIATE_TEST_SUITE_P(PauseOrQuit, CreditTest, ::testing::Values(true, false));

// A quit credits only a level whose cells were read and whose play started: not one the scene has yet to
// read, nor the next level between its button and its start.
struct NotStartedCase {
  const char* what;
  std::function<void(GameHarness&)> reach;
};

void PrintTo(const NotStartedCase& each, std::ostream* out) { *out << each.what; }

class NotStartedTest : public SavedGameTest, public ::testing::WithParamInterface<NotStartedCase> {};

TEST_P(NotStartedTest, AQuitCreditsNothing) {
  h.writeLevel(1, levelText({{40, {1, 1}}}, 81));
  h.writeLevel(2, levelText({{40, {1, 1}}}, 81));
  GetParam().reach(h);
  const nlohmann::json before = prefs().toJson();
  const int winsBefore = h.analytics().count("game_win");
  h.engine().quit();
  EXPECT_EQ(prefs().toJson(), before);
  EXPECT_EQ(h.analytics().count("game_win"), winsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, NotStartedTest,
    ::testing::Values(NotStartedCase{"firstFrameOfTheScene",
                                     [](GameHarness& run) {
                                       Preferences& p = run.engine().prefs();
                                       p.setInt("b", 2);
                                       writeSaved(p, {2, "1,0,0,0,0,0", "5,0,0,0,0,0"});
                                       installGame(run.engine(), GameLaunch{});
                                       run.engine().loadScene(1);
                                       run.step();  // built, not yet started
                                       ASSERT_NE(GameControll::instane, nullptr);
                                     }},
                      NotStartedCase{"nextPressedInTheQuitsFrame",
                                     [](GameHarness& run) {
                                       run.startGame(1);
                                       run.step();
                                       for (SceneObject* piece :
                                            ObjectPoolerManager::Instance->squarePooler->PooledObjects) {
                                         while (piece->activeInHierarchy()) piece->getComponent<Item>()->TakeDamage();
                                       }
                                       run.game().EndTurn();
                                       run.step();
                                       ASSERT_TRUE(run.game().panelEndgame->activeSelf());
                                       ASSERT_EQ(run.engine().prefs().getInt("b"), 2);
                                       run.game().panelEndgame->getComponent<ControlEndgame>()->ButtonNext();
                                     }}),
    [](const ::testing::TestParamInfo<NotStartedCase>& each) { return std::string(each.param.what); });

TEST_F(SavedGameTest, QuittingWithBlocksLeftWritesNothing) {
  h.writeLevel(1, levelText({{40, {1, 9}}}, 81));
  h.startGame(1);
  h.step();
  h.game().slAdvance = 3;  // as after three advances, though nothing saved it
  h.step();
  // The unsaved advance makes a save visible: with 3 the lines would lose their first 27 cells, so
  // an equal snapshot shows that quitting did not save.
  const nlohmann::json before = prefs().toJson();
  h.engine().quit();
  EXPECT_EQ(prefs().toJson(), before);
}

// ---- damaged saved games ----

TEST_F(SavedGameTest, ADamagedSavedGameIsRefusedOrRepairedWithOneLogLine) {
  enum class Outcome { resumed, savedLevelAfresh, unlockedLevelAfresh };
  struct Case {
    const char* what;
    std::function<void(Saved&, Preferences&)> damage;
    const char* key;
    Outcome outcome;
    int balls = 7, score = 120;
    float x = 1.5f;
  };
  const std::vector<Case> cases = {
      {"levels differ", [](Saved&, Preferences& p) { p.setInt("o", 1); }, R"("e" (2) and "o" (1))",
       Outcome::unlockedLevelAfresh},
      {"a level that is gone", [](Saved& s, Preferences&) { s.level = 7; }, "level 7 of \"e\"",
       Outcome::unlockedLevelAfresh},
      {"a code that is not a number", [](Saved& s, Preferences&) { s.codes = "1,x,0,1"; }, "\"h\" token 2",
       Outcome::savedLevelAfresh},
      {"a value with a space", [](Saved& s, Preferences&) { s.values = "33, 0,0,44"; }, "\"i\" token 2",
       Outcome::savedLevelAfresh},
      {"a doubled comma", [](Saved& s, Preferences&) { s.codes = "1,,0,1"; }, "\"h\" token 2",
       Outcome::savedLevelAfresh},
      {"lines of different lengths", [](Saved& s, Preferences&) { s.values = "33,0,44"; },
       R"("h" holds 4 cells but "i" 3)", Outcome::savedLevelAfresh},
      {"no block left", [](Saved& s, Preferences&) { s.codes = "0,21,0,18"; }, "\"h\" holds no block",
       Outcome::savedLevelAfresh},
      {"an empty board", [](Saved& s, Preferences&) { s.codes = s.values = ""; }, "\"h\" holds no block",
       Outcome::savedLevelAfresh},
      {"a block value that would wrap round", [](Saved& s, Preferences&) { s.values = "-2147483648,0,0,44"; },
       "\"i\" gives a block the value -2147483648", Outcome::savedLevelAfresh},
      {"no balls", [](Saved& s, Preferences&) { s.balls = 0; }, "\"f\" 0", Outcome::resumed, 12},
      {"too many balls", [](Saved& s, Preferences&) { s.balls = 10001; }, "\"f\" 10001", Outcome::resumed, 12},
      {"a negative score", [](Saved& s, Preferences&) { s.score = -5; }, "\"d\" -5", Outcome::resumed, 7, 0},
      {"a huge score", [](Saved& s, Preferences&) { s.score = 1000000001; }, "\"d\" 1000000001", Outcome::resumed, 7,
       0},
      {"a launch point that is not a number",
       [](Saved& s, Preferences&) { s.x = std::numeric_limits<float>::quiet_NaN(); }, R"("m", "n")", Outcome::resumed,
       7, 120, 0},
      {"a launch point off the line", [](Saved& s, Preferences&) { s.y = -3; }, R"("m", "n")", Outcome::resumed, 7, 120,
       0},
      {"a launch point beyond the walls", [](Saved& s, Preferences&) { s.x = 4.6f; }, R"("m", "n")", Outcome::resumed,
       7, 120, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameHarness run;
    run.writeBallCounts("10\n12\n14");
    for (int level = 1; level <= 3; ++level) run.writeLevel(level, levelText({{0, {1, 10 * level}}}, 1));
    Preferences& p = run.engine().prefs();
    p.setInt("b", 3);
    p.setInt("2", 2);
    Saved saved{2, "1,0,0,1", "33,0,0,44", 7, 120, 1.5f, kLaunchY};
    writeSaved(p, saved);
    c.damage(saved, p);
    p.setString("h", saved.codes);
    p.setString("i", saved.values);
    p.setInt("e", saved.level);
    if (saved.level == 7) p.setInt("o", 7);
    p.setInt("f", saved.balls);
    p.setInt("d", saved.score);
    p.setFloat("m", saved.x);
    p.setFloat("n", saved.y);

    LogCapture log;
    run.startGame(0);
    GameControll& g = run.game();
    std::vector<std::string> savedLines;
    for (const std::string& line : log.lines()) {
      if (line.rfind("saved game: ", 0) == 0) savedLines.push_back(line);
    }
    ASSERT_EQ(savedLines.size(), 1u);
    EXPECT_NE(savedLines[0].find(c.key), std::string::npos) << savedLines[0];
    EXPECT_EQ(p.getInt("b"), 3) << "progress is never touched";
    EXPECT_EQ(p.getInt("2"), 2);
    switch (c.outcome) {
      case Outcome::resumed:
        EXPECT_EQ(GameControll::levelPlaying, 2);
        EXPECT_EQ(*g.values, (std::vector<std::int32_t>{44, 0, 0, 33}));
        EXPECT_EQ(GameControll::totalBall, c.balls);
        EXPECT_EQ(g.score, c.score);
        EXPECT_FLOAT_EQ(g.posBallFirst.x, c.x);
        EXPECT_FLOAT_EQ(g.posBallFirst.y, kLaunchY);
        break;
      case Outcome::savedLevelAfresh:
        EXPECT_EQ(GameControll::levelPlaying, 2);
        EXPECT_EQ(*g.values, (std::vector<std::int32_t>{20}));
        EXPECT_EQ(g.score, 0);
        break;
      case Outcome::unlockedLevelAfresh:
        EXPECT_EQ(GameControll::levelPlaying, 3);
        EXPECT_EQ(*g.values, (std::vector<std::int32_t>{30}));
        break;
    }
    run.step();
    g.ButtonPause();
    EXPECT_EQ(p.getInt("b"), 3) << "a refused board is never credited as a win";
  }
}

// ---- progress ----

TEST_F(SavedGameTest, ProgressOutOfRangeReadsAsTheNearestUsableValue) {
  struct Case {
    int stored;
    int unlocked;
    int stars;
  };
  for (const Case c : {Case{0, 1, 0}, Case{-4, 1, 0}, Case{9, 9, 3}, Case{2, 2, 2}}) {
    prefs().setInt("b", c.stored);
    prefs().setInt("5", c.stored);
    EXPECT_EQ(Progress::unlockedLevel(prefs()), c.unlocked) << c.stored;
    EXPECT_EQ(Progress::bestStars(prefs(), 5), c.stars) << c.stored;
  }
  prefs().setInt("5", 9);
  Progress::recordStars(prefs(), 5, 3);
  EXPECT_EQ(Progress::bestStars(prefs(), 5), 3);
  prefs().setInt("5", -2);
  Progress::recordStars(prefs(), 5, 1);
  EXPECT_EQ(prefs().getInt("5"), 1);
}

TEST_F(SavedGameTest, AnUnlockedLevelBelowOneStartsLevelOne) {
  h.writeLevel(1, levelText({{40, {1, 9}}}, 81));
  prefs().setInt("b", 0);
  // Chosen level 0 asks for the unlocked one; the stored 0 reads as 1, which gives the 10 balls of
  // the first line.
  h.startGame(0);
  EXPECT_EQ(GameControll::levelPlaying, 1);
  EXPECT_EQ(GameControll::totalBall, 10);
}

// ---- the store ----

TEST_F(SavedGameTest, ASaveTheStoreRefusesLandsWholeOnALaterFrame) {
  h.writeLevel(1, levelText({{40, {1, 9}}}, 81));
  h.startGame(1);
  h.step();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((h.dataDir().path() / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
  const auto scalar = [other](const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(other, sql, -1, &statement, nullptr);
    // The text is copied into a string before the statement is finalized, since its memory belongs
    // to the statement. No row gives an empty string.
    std::string value = sqlite3_step(statement) == SQLITE_ROW
                            ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                            : std::string();
    sqlite3_finalize(statement);
    return value;
  };
  // Takes the write lock of the database without changing anything, so the game cannot store its
  // writes until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  GameControll& g = h.game();
  // The new score and cell value differ from those saved at the start, so finding them later
  // proves that this save arrived.
  g.score = 470;
  (*GameControll::valuesDim)[40] = 5;
  {
    LogCapture log;
    g.SaveGame();
    h.step();
    EXPECT_TRUE(log.contains("could not store"));
  }
  // The refused writes are kept and not dropped, and a later frame tries them again.
  EXPECT_TRUE(prefs().hasPendingWrites());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  h.step();
  EXPECT_FALSE(prefs().hasPendingWrites());
  // Read over the second connection, so these are stored rows and not values held in the game's
  // memory. Score and value line must both come from the same save.
  EXPECT_EQ(scalar("SELECT value FROM prefs WHERE key = 'd'"), "470");
  EXPECT_EQ(scalar("SELECT value FROM prefs WHERE key = 'i'"), g.strValue);
  sqlite3_close(other);
}

}  // namespace
}  // namespace qv::test
