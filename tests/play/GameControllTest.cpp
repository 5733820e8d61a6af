#include "pieces/Item.h"
#include "pieces/ItemLaser.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using qv::test::levelText;

// The active pieces placed from the pools, by list index.
std::vector<qv::SceneObject*> activePieces(ObjectPooler* pool) {
  std::vector<qv::SceneObject*> out;
  for (qv::SceneObject* o : pool->PooledObjects) {
    if (o->activeInHierarchy()) out.push_back(o);
  }
  return out;
}

class GameControllTest : public ::testing::Test {
 protected:
  void SetUp() override { h.writeBallCounts("10\n12\n14\n16\n18"); }
  ObjectPoolerManager& pools() { return *ObjectPoolerManager::Instance; }
  qv::test::GameHarness h;
};

TEST_F(GameControllTest, SlotsFollowTheSpacingInSinglePrecision) {
  h.writeLevel(1, "1.1");
  h.startGame(1);
  GameControll& g = h.game();
  g.Xspace = 0.05f;
  g.Yspace = 0.1f;
  g.GetPositionSpawnItem();
  ASSERT_EQ(g.posSpawnItem.size(), 81u);
  struct Slot {
    int index;
    float x, y;
  };
  for (const Slot& s : {Slot{0, 4.0f, -3.41f}, Slot{3, 4.0f - 3.15f, -3.41f}, Slot{9, 4.0f, -3.41f + 1.1f},
                        Slot{80, 4.0f - 8.4f, -3.41f + 8.8f}}) {
    EXPECT_FLOAT_EQ(g.posSpawnItem[s.index].x, s.x) << s.index;
    EXPECT_FLOAT_EQ(g.posSpawnItem[s.index].y, s.y) << s.index;
  }
}

TEST_F(GameControllTest, StartParsesTheLevelAndCountsBricks) {
  h.writeLevel(1, "0,18,1,11.0,0,5,0");
  h.startGame(1);
  GameControll& g = h.game();
  EXPECT_EQ(*g.keys, (std::vector<int>{11, 1, 18, 0}));
  EXPECT_EQ(g.totalBricks, 3);
  EXPECT_EQ(GameControll::keysDim, g.keys);  // the same list, so pieces write into it
  EXPECT_EQ(GameControll::totalBall, 10);
  EXPECT_EQ(g.loaded, 4);
}

TEST_F(GameControllTest, PopulationPlacesTheFirst81CellsOnTheirSlots) {
  struct Case {
    int count;
    int expectedLoaded;
  };
  for (const Case c : {Case{5, 5}, Case{100, 81}}) {
    qv::test::GameHarness run;
    run.writeBallCounts("10");
    std::map<int, std::pair<int, int>> cells;
    for (int i = 0; i < c.count; ++i) cells[i] = {1, i + 1};
    run.writeLevel(1, levelText(cells, c.count));
    run.startGame(1);
    GameControll& g = run.game();
    EXPECT_EQ(g.loaded, c.expectedLoaded);
    const auto placed = activePieces(ObjectPoolerManager::Instance->squarePooler);
    ASSERT_EQ(static_cast<int>(placed.size()), c.expectedLoaded);
    for (qv::SceneObject* piece : placed) {
      const Item& item = *piece->getComponent<Item>();
      EXPECT_EQ(item.value, item.stt + 1);
      EXPECT_FLOAT_EQ(piece->transform().position().x, g.posSpawnItem[item.stt].x);
      EXPECT_FLOAT_EQ(piece->transform().position().y, g.posSpawnItem[item.stt].y);
    }
  }
}

TEST_F(GameControllTest, DoubledBlocksAndCodesThatPlaceNothing) {
  h.writeLevel(1, levelText({{0, {2, 7}}, {1, {11, 4}}, {2, {25, 4}}, {3, {18, 0}}}, 4));
  h.startGame(1);
  GameControll& g = h.game();
  const auto squares = activePieces(pools().squarePooler);
  ASSERT_EQ(squares.size(), 1u);
  Item& doubled = *squares[0]->getComponent<Item>();
  EXPECT_EQ(doubled.value, 14);
  EXPECT_EQ(g.totalBricks, 4);
  EXPECT_EQ(activePieces(pools().laserHorizontalPooler).size(), 1u);
  EXPECT_EQ(activePieces(pools().laserHorizontalPooler)[0]->getComponent<ItemLaser>()->stt, 3);
  doubled.TakeDamage();
  EXPECT_EQ((*GameControll::keysDim)[0], 1);
  EXPECT_EQ((*GameControll::valuesDim)[0], 13);
}

TEST_F(GameControllTest, ControllerCreationWritesProgressDefaultsOnce) {
  h.engine().prefs().setInt("b", 4);
  h.writeLevel(4, "1.1");
  h.startGame(0);
  EXPECT_EQ(h.engine().prefs().getInt("b"), 4);
  EXPECT_EQ(h.engine().prefs().getInt("1"), 0);
  EXPECT_TRUE(h.engine().prefs().hasKey("1"));
  EXPECT_EQ(GameControll::levelPlaying, 4);
  EXPECT_EQ(h.engine().prefs().getInt("j"), 1);
}

TEST_F(GameControllTest, SceneStartChoosesBetweenAFreshLevelAndTheSavedGame) {
  struct Case {
    int chosen, unlocked, saved, savedLevel;
    bool resumes;
  };
  const Case cases[] = {
      {0, 3, 0, 0, false}, {0, 3, 1, 2, true},  {2, 3, 1, 3, false},
      {3, 3, 0, 3, false}, {3, 3, 1, 2, false}, {3, 3, 1, 3, true},
  };
  for (const Case& c : cases) {
    qv::test::GameHarness run;
    run.writeBallCounts("10\n12\n14");
    for (int level = 1; level <= 3; ++level) run.writeLevel(level, "1.1");  // a fresh start shows a 1 on slot 0
    qv::Preferences& prefs = run.engine().prefs();
    prefs.setInt("b", c.unlocked);
    prefs.setInt("j", c.saved);
    // The saved board holds one block of 99 on slot 5, with 7 balls.
    prefs.setInt("e", c.savedLevel);
    prefs.setInt("o", c.savedLevel);
    prefs.setString("h", "0,0,0,1,0,0,0,0,0");
    prefs.setString("i", "0,0,0,99,0,0,0,0,0");
    prefs.setInt("f", 7);
    run.startGame(c.chosen);
    const std::vector<std::int32_t>& values = *GameControll::valuesDim;
    const bool resumed = values.size() == 9 && values[5] == 99;
    EXPECT_EQ(resumed, c.resumes) << "chosen " << c.chosen << " unlocked " << c.unlocked << " saved " << c.saved
                                  << " of " << c.savedLevel;
    EXPECT_EQ(GameControll::totalBall, c.resumes ? 7 : 10 + 2 * ((c.chosen ? c.chosen : c.unlocked) - 1));
  }
}

TEST_F(GameControllTest, AnUnplayableLevelFallsBackToTheHighestPlayableBelowIt) {
  h.writeLevel(1, "1.1");
  h.writeLevel(2, "1,1.1,1");
  h.writeLevel(3, "1,1,1");  // no '.'
  h.writeLevel(4, "1,1.1");  // fewer values than codes
  qv::test::LogCapture log;
  h.startGame(4);
  EXPECT_EQ(GameControll::levelPlaying, 2);
  EXPECT_EQ(GameControll::totalBall, 12);
  EXPECT_TRUE(log.contains("level 4 cannot be played: "));
  EXPECT_TRUE(log.contains("level 3 cannot be played: "));
}

TEST(GameControllEdgeTest, ALevelWithoutBallsCellsOrWithAWrappingBlockIsNotPlayed) {
  struct Case {
    const char* what;
    std::string ballCounts;
    std::string levelText;
  };
  const Case cases[] = {
      {"no ball", "10\n0", "1.1"},
      {"fewer than no ball", "10\n-3", "1.1"},
      {"more balls than a count can hold with the extra balls", "10\n2147483647", "21,1.0,1"},
      {"a block value that wraps round at the first hit", "10\n12", "1.-2147483648"},
      {"no cell", "10\n12", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qv::test::GameHarness run;
    run.writeBallCounts(c.ballCounts);
    run.writeLevel(1, "1.1");
    run.writeLevel(2, c.levelText);
    qv::test::LogCapture log;
    run.startGame(2);
    EXPECT_EQ(GameControll::levelPlaying, 1);
    EXPECT_EQ(GameControll::totalBall, 10);
    EXPECT_TRUE(log.contains("level 2 cannot be played: "));
  }
}

TEST_F(GameControllTest, PastTheLastLevelTheLastOneIsPlayedAgain) {
  for (int level = 1; level <= 5; ++level) h.writeLevel(level, "1.1");
  qv::test::LogCapture log;
  h.startGame(6);
  EXPECT_EQ(GameControll::levelPlaying, 5);
  EXPECT_TRUE(log.contains("level 6 cannot be played: "));
}

// A damaged store or a progress transfer may hold any level: the start comes down to the last shipped one
// at once, with one line, and the store keeps what it holds.
TEST_F(GameControllTest, AFarLevelComesDownToTheLastShippedOneInOneStep) {
  struct Case {
    int chosen;
    int unlocked;
  };
  for (const Case c : {Case{999, 1}, Case{0, 1000000}, Case{0, std::numeric_limits<int>::max()}}) {
    SCOPED_TRACE("chosen " + std::to_string(c.chosen) + ", unlocked " + std::to_string(c.unlocked));
    qv::test::GameHarness run;
    run.writeBallCounts("10\n12\n14");
    for (int level = 1; level <= 3; ++level) run.writeLevel(level, "1.1");
    run.engine().prefs().setInt("b", c.unlocked);
    qv::test::LogCapture log;
    run.startGame(c.chosen);
    EXPECT_EQ(GameControll::levelPlaying, 3);
    EXPECT_EQ(GameControll::totalBall, 14);
    const auto unplayable = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
      return line.find("cannot be played") != std::string::npos;
    });
    EXPECT_EQ(unplayable, 1);
    EXPECT_EQ(run.engine().prefs().getInt("b"), c.unlocked);
  }
}

TEST_F(GameControllTest, LevelClearedLooksAtTheBoardAndTheCellList) {
  struct Case {
    const char* what;
    std::string text;
    bool cleared;
  };
  const std::vector<Case> cases = {
      {"a block on the board", levelText({{4, {1, 3}}}, 9), false},
      {"a block only in the cell list", levelText({{85, {1, 3}}}, 90), false},
      {"only special pieces", levelText({{2, {18, 0}}, {3, {21, 0}}, {4, {24, 0}}, {85, {19, 0}}}, 90), true},
  };
  for (const Case& c : cases) {
    qv::test::GameHarness run;
    run.writeBallCounts("10");
    run.writeLevel(1, c.text);
    run.startGame(1);
    run.step();  // the pieces' colliders join the world on the next physics step
    EXPECT_EQ(run.game().levelCleared(), c.cleared) << c.what;
  }
}

TEST_F(GameControllTest, WinningRaisesTheUnlockedLevelOnlyFromTheHighest) {
  h.writeLevel(1, "1.1");
  h.writeLevel(2, "1.1");
  h.engine().prefs().setInt("b", 2);
  h.startGame(1);
  h.game().levelWon();
  EXPECT_EQ(h.engine().prefs().getInt("b"), 2);
  EXPECT_EQ(h.engine().prefs().getInt("j"), 0);
  GameControll::levelPlaying = 2;
  h.game().levelWon();
  EXPECT_EQ(h.engine().prefs().getInt("b"), 3);
}

TEST_F(GameControllTest, CheckKeysCountsOnlyBlockCodes) {
  h.writeLevel(1, "1.1");
  h.startGame(1);
  GameControll& g = h.game();
  *GameControll::keysDim = {0, 18, 21};
  g.CheckKeys();
  EXPECT_FALSE(g.checkKey);
  *GameControll::keysDim = {0, 18, 10};
  g.CheckKeys();
  EXPECT_TRUE(g.checkKey);
}

}  // namespace
