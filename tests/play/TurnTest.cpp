#include "pieces/Item.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "play/BallControll.h"
#include "play/PlayFixture.h"
#include "screens/BackDeviceGame.h"
#include "screens/CheckGameEndFail.h"
#include "screens/ControlEndgame.h"

#include <gtest/gtest.h>

#include <map>

namespace qv::test {
namespace {

// Height of one row, and so the distance of one advance.
constexpr float kStep = 0.99f;

class TurnTest : public PlayFixture {
 protected:
  // Every active board piece by list index; a second piece on an index fails the test.
  std::map<int, SceneObject*> piecesByIndex() {
    std::map<int, SceneObject*> out;
    for (SceneObject* pool : ObjectPoolerManager::Instance->object().children()) {
      for (SceneObject* piece : pool->children()) {
        const Item* item = piece->getComponent<Item>();
        if (!item || !piece->activeInHierarchy()) continue;
        EXPECT_TRUE(out.emplace(item->stt, piece).second) << "two pieces on list index " << item->stt;
      }
    }
    return out;
  }
  float boardY() { return game().ObjectPooling->position().y; }
  // A turn's end sets the board moving down, and the level's end panel opens before it arrives.
  void endTheLevelWhileTheBoardAdvances() {
    start({{40, {1, 5}}});
    GameControll& g = game();
    g.endTurn = false;
    g.EndTurn();
    ASSERT_TRUE(h.stepUntil([&] { return boardY() < -0.2f; }, 120)) << "the board is on its way down";
    g.panelEndgame->setActive(true);
    h.step();
  }
  // A finger on a button, so the press lands in the next frame's input, before its routines.
  void pressOnScreen(const SceneObject& button) {
    const Vec2 at = button.getComponent<RectTransform>()->screenRect().center();
    h.engine().system<Input>()->pushPointer(PointerPhase::Down, 1, at);
    h.engine().system<Input>()->pushPointer(PointerPhase::Up, 1, at);
  }
  static const SceneObject* descendant(const SceneObject& root, std::string_view name) {
    for (const SceneObject* child : root.children()) {
      if (child->name() == name) return child;
      if (const SceneObject* found = descendant(*child, name)) return found;
    }
    return nullptr;
  }
  // Ends a turn and waits for the advance's step.
  void advance() {
    const int before = game().slAdvance;
    game().endTurn = false;
    game().EndTurn();
    ASSERT_TRUE(h.stepUntil([&] { return game().slAdvance == before + 1; }, 120));
  }
};

TEST_F(TurnTest, AnAdvanceMovesTheBoardDownAndPlacesTheNextNineCellsOnTheTopRow) {
  Cells cells{{40, {1, 5}}};
  // Each cell gets a number of its own, 181 to 189, so a piece in the wrong place would show.
  for (int i = 81; i < 90; ++i) cells[i] = {1, 100 + i};
  cells[83] = {2, 7};  // doubled
  cells[85] = {0, 0};  // stays empty
  cells[87] = {3, 4};  // a triangle
  start(cells, 90);
  GameControll& g = game();
  const float y0 = boardY();
  const double ended = h.engine().time().time();
  g.endTurn = false;  // as the release left it
  g.EndTurn();
  EXPECT_FALSE(g.groupBallComeBack->activeSelf());
  EXPECT_TRUE(g.groupShootBall->activeSelf());
  EXPECT_FLOAT_EQ(slider().value(), 0.5f);
  ASSERT_TRUE(h.stepUntil([&] { return g.endTurn; }, 120));
  // 0.3 s of pause, then 0.99 at 3 units per second.
  EXPECT_NEAR(h.engine().time().time() - ended, 0.3 + kStep / 3, 2.0 / 60);
  EXPECT_EQ(g.slAdvance, 1);
  // The 81 cells of the start plus one row of nine.
  EXPECT_EQ(g.loaded, 90);
  EXPECT_NEAR(boardY(), y0 - kStep, 1e-4f);

  const auto pieces = piecesByIndex();
  // The old block has moved with the board, one row below the slot it started in.
  EXPECT_NEAR(pieces.at(40)->transform().position().y, g.posSpawnItem[40].y - kStep, 1e-4f);
  for (int i = 81; i < 90; ++i) {
    if (i == 85) {
      EXPECT_EQ(pieces.count(i), 0u);
      continue;
    }
    const SceneObject& piece = *pieces.at(i);
    // The new row takes the ninth row's slots: cell 81 goes to slot 72, cell 89 to slot 80. The
    // positions match exactly, since the board has already finished moving.
    EXPECT_EQ(piece.transform().position().xy(), g.posSpawnItem[72 + (i - 81)]) << i;
    // Code 2 doubles its 7 to 14, the triangle keeps its 4, and the others hold their own numbers.
    EXPECT_EQ(piece.getComponent<Item>()->value, i == 83 ? 14 : i == 87 ? 4 : 100 + i) << i;
  }
  EXPECT_EQ(pieces.at(87)->getComponent<Item>()->effectTgbl, true);
}

TEST_F(TurnTest, AnEmptyBoardWithRowsToComeKeepsAdvancingAndAimingIsOpenFromTheFirstStep) {
  start({{104, {1, 3}}}, 108);  // the only block is in the twelfth row
  GameControll& g = game();
  g.EndTurn();
  ASSERT_TRUE(h.stepUntil([&] { return g.slAdvance == 1; }, 120));
  EXPECT_TRUE(g.endTurn);
  EXPECT_EQ(g.loaded, 90);
  // 81 cells need three rows of nine to reach 108. Index 104 is 9 × 11 + 5, so it arrives with the
  // third, in the sixth place of the top row: slot 72 + 5 = 77.
  ASSERT_TRUE(h.stepUntil([&] { return g.slAdvance == 3; }, 120));
  EXPECT_EQ(g.loaded, 108);
  const auto pieces = piecesByIndex();
  ASSERT_EQ(pieces.count(104), 1u);
  EXPECT_EQ(pieces.at(104)->transform().position().xy(), g.posSpawnItem[77]);
  // Two seconds is about three times what an advance takes, so a fourth one would have shown.
  h.step(120);
  EXPECT_EQ(g.slAdvance, 3) << "a block on the board stops the advances";
  EXPECT_TRUE(g.endTurn);
}

struct WinCase {
  int level;
  int unlocked;
  int unlockedAfter;
};

class WinTest : public TurnTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinTest, AClearedBoardWinsAndRaisesTheUnlockedLevelOnlyFromTheHighest) {
  const WinCase c = GetParam();
  h.writeBallCounts("3\n3\n3\n3\n3");
  h.writeLevel(c.level, levelText({{40, {1, 1}}}, 81));
  h.engine().prefs().setInt("b", c.unlocked);
  h.startGame(c.level);
  h.step();
  GameControll& g = game();
  ASSERT_EQ(GameControll::levelPlaying, c.level);
  // One hit removes the only block, whose value is 1, and clears the board.
  piecesByIndex().at(40)->getComponent<Item>()->TakeDamage();
  const float y0 = boardY();
  g.endTurn = false;  // as the release left it
  g.EndTurn();
  h.step();
  EXPECT_TRUE(g.panelEndgame->activeSelf());
  EXPECT_TRUE(ControlEndgame::win);
  EXPECT_EQ(h.engine().prefs().getInt("b"), c.unlockedAfter);
  EXPECT_EQ(h.engine().prefs().getInt("j"), 0);
  // A second is longer than the pause and the move together, about 0.63 s.
  h.step(60);
  EXPECT_EQ(boardY(), y0) << "no advance after a win";
  EXPECT_FALSE(g.endTurn);
}

// Winning level 3 with 3 unlocked opens level 4; winning level 2 with 5 unlocked leaves 5.
INSTANTIATE_TEST_SUITE_P(Cases, WinTest, ::testing::Values(WinCase{3, 3, 4}, WinCase{2, 5, 5}));

TEST_F(TurnTest, TheContinueLiftRaisesTheBoardFourStepsAndEachLaterAdvanceBringsEveryRowInOnce) {
  // Twelve rows, one block in each of rows 4 to 11, each with its own number.
  Cells cells;
  // The column shifts with the row: row 4 gives index 40, row 8 gives 80, row 9 wraps round to 81
  // and row 11 gives 101.
  for (int row = 4; row < 12; ++row) cells[9 * row + row % 9] = {1, 500 + row};
  start(cells, 108);
  GameControll& g = game();
  advance();
  advance();
  // 81 + 2 × 9 cells are rows 0 to 10. Rows 4 to 10 hold seven blocks, and row 11 is still to
  // come.
  ASSERT_EQ(g.loaded, 99);
  ASSERT_EQ(piecesByIndex().size(), 7u);

  // The screen as it is when the continue is offered: the panel showing and the warning's parent
  // hidden, so that `FinishAds` has both to undo.
  g.panelContinue->setActive(true);
  g.dangreous->parent()->setActive(false);
  const float y0 = boardY();
  g.FinishAds();
  EXPECT_FALSE(g.panelContinue->activeSelf());
  EXPECT_TRUE(CheckGameEndFail::checkWatchedVideos);
  EXPECT_EQ(BackDeviceGame::status, 0);
  // The lift takes its four steps off the count as well: 2 - 4 = -2.
  ASSERT_TRUE(h.stepUntil([&] { return g.slAdvance == -2; }, 120));
  EXPECT_NEAR(boardY(), y0 + 4 * kStep, 1e-4f);
  EXPECT_EQ(g.loaded, 99) << "the lifted rows are still on the board";
  EXPECT_EQ(h.engine().prefs().getInt("j"), 1);
  EXPECT_TRUE(g.dangreous->parent()->activeSelf());
  h.step();

  // Rows 7 to 10 stand above the top wall now: on the board, but out of sight.
  for (const auto& [index, piece] : piecesByIndex()) {
    // With the count at -2 a row stands two places above its starting one: row 6 is in the top
    // place, row 7 just past it.
    const bool above = index / 9 >= 7;
    EXPECT_EQ(piece->transform().position().y > 5.09f, above) << index;
    EXPECT_EQ(piece->getComponent<SpriteRenderer>()->enabled(), !above) << index;
  }

  for (int turn = 0; turn < 5; ++turn) {
    advance();
    h.step();
    const auto pieces = piecesByIndex();
    // The first four advances only undo the lift, from -2 back to 2, and must read no new cells or
    // the lifted rows would appear twice. The fifth reads row 11, making 108 cells and eight
    // blocks.
    EXPECT_EQ(g.loaded, turn < 4 ? 99 : 108) << "advance " << turn + 1;
    EXPECT_EQ(pieces.size(), turn < 4 ? 7u : 8u) << "advance " << turn + 1;
  }
  const auto pieces = piecesByIndex();
  for (int row = 4; row < 12; ++row) {
    const SceneObject& piece = *pieces.at(9 * row + row % 9);
    // The numbers still match their rows, so the lift neither lost nor mixed up a piece.
    EXPECT_EQ(piece.getComponent<Item>()->value, 500 + row);
    EXPECT_TRUE(piece.getComponent<SpriteRenderer>()->enabled()) << "row " << row << " is back in the window";
    EXPECT_LT(piece.transform().position().y, 5.09f);
  }
}

TEST_F(TurnTest, NoPieceTheContinueLiftCarriesOutOfTheWindowIsDrawnAboveTheTopWall) {
  Cells cells;
  for (int row = 4; row < 12; ++row) cells[9 * row + row % 9] = {1, 500 + row};
  start(cells, 108);
  GameControll& g = game();
  advance();
  advance();
  g.panelContinue->setActive(true);
  g.FinishAds();
  int crossed = 0;
  for (int frame = 0; frame < 120 && g.slAdvance != -2; ++frame) {
    h.step();
    for (const auto& [index, piece] : piecesByIndex()) {
      const bool above = piece->transform().position().y > 5.09f;
      crossed += above;
      EXPECT_FALSE(above && piece->getComponent<SpriteRenderer>()->enabled())
          << "list index " << index << " drawn at y " << piece->transform().position().y << " after frame " << frame;
    }
  }
  EXPECT_EQ(g.slAdvance, -2);
  EXPECT_GT(crossed, 0) << "the lift carries rows out of the window";
}

TEST_F(TurnTest, AVideoWatchedOverAPauseOfTheSameFrameLeavesTheBackKeyToThePause) {
  start({{40, {1, 5}}});
  GameControll& g = game();
  g.ButtonPause();
  g.panelContinue->setActive(true);  // the block reached the danger line in the frame the pause was pressed
  g.FinishAds();
  EXPECT_TRUE(g.panelPause->activeSelf());
  h.engine().system<Input>()->pushBackKey();
  h.step();
  EXPECT_FALSE(g.panelPause->activeSelf()) << "the back key closes the pause that shows";
  EXPECT_EQ(h.engine().time().timeScale(), 1.0f);
  EXPECT_EQ(BackDeviceGame::status, 0);
}

TEST_F(TurnTest, ARetryWhileTheBoardAdvancesStartsTheLevelWithTheBoardAtItsStart) {
  ASSERT_NO_FATAL_FAILURE(endTheLevelWhileTheBoardAdvances());
  GameControll& g = game();
  pressOnScreen(h.object("ButtonRetry"));
  ASSERT_TRUE(h.stepUntil([&] { return !g.panelEndgame->activeSelf(); }, 10));
  h.step(60);
  EXPECT_EQ(boardY(), 0.0f);
  EXPECT_EQ(g.slAdvance, 0);
  EXPECT_TRUE(g.endTurn);
}

TEST_F(TurnTest, TheMenuWhileTheBoardAdvancesLeavesTheNextGameItsBoardAtItsStart) {
  ASSERT_NO_FATAL_FAILURE(endTheLevelWhileTheBoardAdvances());
  GameControll& g = game();
  const SceneObject* menu = descendant(*g.panelEndgame, "ButtonClose");
  ASSERT_NE(menu, nullptr);
  pressOnScreen(*menu);
  ASSERT_TRUE(h.stepUntil([&] { return h.engine().activeScene() == 2; }, 120));
  h.engine().loadScene(1);  // a level button
  ASSERT_TRUE(h.stepUntil([&] { return GameControll::instane && GameControll::instane->endTurn; }, 10));
  h.step(60);
  EXPECT_EQ(boardY(), 0.0f) << "the board container outlives the scene, but each start puts it at its start";
}

TEST_F(TurnTest, DecliningTheContinueShowsTheLoss) {
  start({{40, {1, 5}}});
  GameControll& g = game();
  // Set the wrong way round, so that the loss has to be written.
  ControlEndgame::win = true;
  g.dangreous->setActive(true);
  g.SkipAds();
  EXPECT_FALSE(ControlEndgame::win);
  EXPECT_TRUE(g.panelEndgame->activeSelf());
  EXPECT_FALSE(g.dangreous->activeSelf());
}

}  // namespace
}  // namespace qv::test
