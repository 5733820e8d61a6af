#include "pieces/Item.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "play/PlayFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace qv::test {
namespace {

constexpr float kStep = 0.99f;
constexpr int kSettle = 300;
constexpr long kWindowRows = 9;  // frames: every pause and move of a lift and two advances is over

// Where the board is: the container against the slot its advances put it on, and each block in the window by
// its place there (list index less the rows advanced, as a resume numbers it) with its row and number.
class BoardMotionTest : public PlayFixture {
 protected:
  float boardY() { return game().ObjectPooling->position().y; }
  bool reached(float y) { return std::abs(boardY() - y) < 1e-4f; }
  /// The container's height for the board's count of advances.
  float slotY() { return -kStep * static_cast<float>(game().slAdvance); }
  std::map<int, std::pair<long, int>> rows() {
    std::map<int, std::pair<long, int>> out;
    for (SceneObject* pool : ObjectPoolerManager::Instance->object().children()) {
      for (SceneObject* piece : pool->children()) {
        const Item* item = piece->getComponent<Item>();
        if (!item || !piece->activeInHierarchy()) continue;
        const long row = std::lround(piece->transform().position().y - game().Ystart);
        if (row < kWindowRows) out[item->stt - 9 * game().slAdvance] = {row, item->value};
      }
    }
    return out;
  }
  /// The board at rest stands on its slots, and a restart shows the same board.
  void expectAtRestAndSaved() {
    ASSERT_NEAR(boardY(), slotY(), 1e-4f) << "the board stands between two slots";
    const auto shown = rows();
    ASSERT_FALSE(shown.empty());
    h.restart();
    h.startGame(0);
    h.step();
    EXPECT_EQ(rows(), shown) << "the saved game describes another board";
  }
  void loseAndContinue() {
    h.engine().prefs().setInt("j", 0);  // as the block over the danger line left it
    game().panelContinue->setActive(true);
    game().FinishAds();
  }
};

// A volley that ends while the automatic advances of an empty board run: halfway down a step, or at its
// foot before the step is counted.
class VolleyEndDuringAdvanceTest : public BoardMotionTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool theMoment(float y0) {
    if (GetParam()) return boardY() < y0 - 0.3f && boardY() > y0 - 0.7f;
    return reached(y0 - kStep) && game().slAdvance == 0;
  }
};

TEST_P(VolleyEndDuringAdvanceTest, TheAdvanceCompletesItsStepAndBookkeepingAndTheBoardRestsOnItsSlots) {
  start({{104, {1, 3}}, {112, {1, 4}}}, 117);  // blocks come in with the twelfth row and the thirteenth
  GameControll& g = game();
  g.EndTurn();  // the board is empty: it advances by itself, aiming open
  const float y0 = boardY();
  ASSERT_TRUE(h.stepUntil([&] { return theMoment(y0); }, 120));
  g.endTurn = false;  // a shot, as the release leaves it
  g.EndTurn();        // and its end
  h.step(kSettle);
  EXPECT_EQ(g.slAdvance, 3) << "the turn's advance is the one the empty board was to make next";
  EXPECT_EQ(g.loaded, 108);
  expectAtRestAndSaved();
}

INSTANTIATE_TEST_SUITE_P(Moments, VolleyEndDuringAdvanceTest, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "Halfway" : "BeforeItIsCounted"); });

TEST_F(BoardMotionTest, AShotDuringTheAutomaticAdvanceKeepsAimingClosedUntilItsBallIsHome) {
  start({{104, {1, 3}}}, 108, 1);
  GameControll& g = game();
  g.EndTurn();
  ASSERT_TRUE(h.stepUntil([&] { return g.slAdvance == 1; }, 120));
  ASSERT_TRUE(g.endTurn);
  shoot({0.3f, 0});
  bool openWithABallOut = false;
  ASSERT_TRUE(h.stepUntil(
      [&] {
        openWithABallOut |= g.endTurn && !balls().empty();
        return g.ballEnd;
      },
      1200));
  EXPECT_FALSE(openWithABallOut) << "an advance reopened aiming while the volley was in flight";
  h.step(kSettle);
  EXPECT_TRUE(g.endTurn);
  expectAtRestAndSaved();
}

TEST_F(BoardMotionTest, AContinueAnsweredWhileTheBoardAdvancesLiftsItFromTheSlotTheAdvanceReaches) {
  Cells cells;
  for (int row = 2; row < 11; ++row) cells[9 * row + 4] = {1, 50 + row};
  start(cells, 99);
  GameControll& g = game();
  const float y0 = boardY();
  g.endTurn = false;
  g.EndTurn();
  ASSERT_TRUE(h.stepUntil([&] { return boardY() < y0 - 0.4f; }, 120));
  loseAndContinue();
  h.step(kSettle);
  EXPECT_EQ(g.slAdvance, 1 - 4);
  EXPECT_EQ(h.engine().prefs().getInt("j"), 1);
  expectAtRestAndSaved();
}

// A turn's end while the continue lift runs: a shot's volley ending, or a recall.
class TurnEndDuringLiftTest : public BoardMotionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TurnEndDuringLiftTest, TheLiftCompletesAndTheContinueIsNotWasted) {
  const bool recall = GetParam();
  Cells cells;
  for (int row = 2; row < 11; ++row) cells[9 * row + 4] = {1, 50 + row};
  start(cells, 99);
  GameControll& g = game();
  for (int turn = 1; turn <= 2; ++turn) {
    g.endTurn = false;
    g.EndTurn();
    ASSERT_TRUE(h.stepUntil([&] { return g.slAdvance == turn; }, 120));
  }
  if (recall) shoot({-3, 4});  // a volley still in flight when the video answers
  const float lifted = boardY() + 4 * kStep;
  loseAndContinue();
  h.step(recall ? 2 : 40);  // in the lift's pause, or while it moves
  if (recall) {
    ASSERT_TRUE(h.component<Button>("ButtonBallComeBack").click());
  } else {
    g.endTurn = false;
    g.EndTurn();
  }
  ASSERT_TRUE(h.stepUntil([&] { return reached(lifted); }, kSettle)) << "the lift was stopped";
  EXPECT_EQ(h.engine().prefs().getInt("j"), 1);
  h.step(kSettle);
  EXPECT_EQ(g.slAdvance, 2 - 4 + 1) << "lifted, then the turn's own advance";
  EXPECT_TRUE(g.endTurn);
  expectAtRestAndSaved();
}

INSTANTIATE_TEST_SUITE_P(Ends, TurnEndDuringLiftTest, ::testing::Bool(),
                         [](const auto& p) { return std::string(p.param ? "Recall" : "VolleyEnd"); });

TEST_F(BoardMotionTest, AimingStaysClosedWhileTheContinueLiftRuns) {
  Cells cells;
  for (int row = 2; row < 11; ++row) cells[9 * row + 4] = {1, 50 + row};
  start(cells, 99);
  GameControll& g = game();
  g.endTurn = false;
  g.EndTurn();
  ASSERT_TRUE(h.stepUntil([&] { return g.endTurn; }, 120));
  press({0.5f, 0});  // a finger already aiming when the video answers
  loseAndContinue();
  h.step();
  EXPECT_FALSE(g.endTurn);
  release({0.5f, 0});
  EXPECT_FALSE(g.shotBall) << "the release fired while the board was lifting";
  press({0.5f, 0});
  EXPECT_FALSE(g.down);
  ASSERT_TRUE(h.stepUntil([&] { return g.endTurn; }, kSettle));
  EXPECT_EQ(g.slAdvance, 1 - 4);
  EXPECT_NEAR(boardY(), slotY(), 1e-4f);
}

}  // namespace
}  // namespace qv::test
