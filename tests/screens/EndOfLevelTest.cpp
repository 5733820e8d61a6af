#include "level/LevelText.h"
#include "level/Progress.h"
#include "pieces/EffectStar.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "screens/BackDeviceGame.h"
#include "screens/CheckGameEndFail.h"
#include "screens/ControlContinue.h"
#include "screens/ControlEndgame.h"
#include "support/BoardQueries.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/LogCapture.h"
#include "support/VideoSteps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qv::test {
namespace {

using Cells = std::map<int, std::pair<int, int>>;

constexpr float kStep = 0.99f;  // the board's advance
// The offer's eight seconds at 60 frames a second, 480 frames.
constexpr int kOfferFrames = 8 * 60;

class EndOfLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.writeBallCounts("10\n12\n14");
    useVideo(h.engine(), true);
  }

  GameControll& game() { return h.game(); }
  Preferences& prefs() { return h.engine().prefs(); }
  ControlEndgame& endPanel() { return *game().panelEndgame->getComponent<ControlEndgame>(); }
  ControlContinue& offer() { return *game().panelContinue->getComponent<ControlContinue>(); }
  CheckGameEndFail& dangerLine() { return *h.object("DangerVolume").getComponent<CheckGameEndFail>(); }
  float boardY() { return game().ObjectPooling->position().y; }
  void setVideo(bool ready, VideoResult result = VideoResult::finished) { useVideo(h.engine(), ready, result); }

  // Level `level`: a block in row 0 that reaches the danger line with the first advance, and one far above.
  void playToTheLine(int level = 1) {
    // With nine cells to a row, cell 4 is row 0, column 4, and cell 76 is row 8, column 4. The 50
    // is the block's value, high enough that it is still there when the turn ends.
    h.writeLevel(level, levelText({{4, {1, 50}}, {76, {1, 50}}}, 81));
    h.startGame(level);
    h.step();
  }
  // Ends the turn and runs until a block has crossed the danger line.
  void advanceToTheLine() {
    // The crossing happens while the board is still moving, so on return its height is not yet
    // settled. Use advanceOverTheLine where the height matters.
    game().EndTurn();
    ASSERT_TRUE(h.stepUntil([&] { return prefs().getInt("j") == 0; }, 120));
  }
  // The same, then until the board has finished its step.
  void advanceOverTheLine() {
    // Read before the turn ends, since the wait is for exactly one more than this.
    const int advanced = game().slAdvance;
    advanceToTheLine();
    ASSERT_TRUE(h.stepUntil([&] { return game().slAdvance == advanced + 1; }, 120));
  }
  // Goes through every pool, not just the squares, and hits each active piece until it switches
  // itself off. Pieces without an Item are passed over. The closing step lets the game notice the
  // empty board.
  void breakEveryBlock() {
    for (SceneObject* pool : ObjectPoolerManager::Instance->object().children()) {
      for (SceneObject* piece : pool->children()) {
        Item* item = piece->getComponent<Item>();
        while (item && piece->activeInHierarchy()) item->TakeDamage();
      }
    }
    h.step();
  }
  // Clears the board of level `level` and ends the turn with `stars` earned.
  void win(int stars) {
    breakEveryBlock();
    // Set after the last hit, so that whatever breaking the blocks earned is overwritten, and
    // before EndTurn, which opens the panel with this count.
    game().star = stars;
    game().EndTurn();
    h.step();
    ASSERT_TRUE(game().panelEndgame->activeSelf());
  }
  // Cell 40 is row 4, column 4, the middle of the 81-cell board and well clear of the danger line.
  void playAndWin(int level, int stars) {
    h.writeLevel(level, levelText({{40, {1, 3}}}, 81));
    h.startGame(level);
    h.step();
    win(stars);
  }
  // Tells a lit star by its picture: the left texture coordinate of the sprite shown equals that
  // of the star's own starOn sprite.
  int starsLit() {
    int lit = 0;
    for (EffectStar* star : endPanel().effectStar) lit += star->img->sprite().uv.u0 == star->starOn.uv.u0;
    return lit;
  }
  void back() {
    h.engine().system<Input>()->pushBackKey();
    h.step();
  }

  GameHarness h;
};

// ---- the danger line ----

TEST_F(EndOfLevelTest, TheDangerLineTakesOnlyBlocks) {
  playToTheLine();
  SceneObject* ball = ObjectPoolerManager::Instance->ballPooler->PooledObjects.front();
  // Hands the ball's collider straight to the trigger handler, so no flight has to be staged. The
  // real block afterwards proves that the line was working all along.
  dangerLine().onTriggerEnter(*ball->getComponent<Collider>());
  EXPECT_EQ(prefs().getInt("j"), 1);
  h.step(2);
  EXPECT_FALSE(game().panelContinue->activeSelf());
  EXPECT_FALSE(game().panelEndgame->activeSelf());
  advanceToTheLine();
  EXPECT_TRUE(game().panelContinue->activeSelf());
}

// `ready` is whether a video can be shown, `used` whether a continue was already taken, and
// `offered` the outcome expected.
struct OfferCase {
  bool ready, used, offered;
};

class OfferTest : public EndOfLevelTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, AContinueIsOfferedOnlyWithAVideoReadyAndNoneUsedElseTheLossShowsAFrameLater) {
  const OfferCase c = GetParam();
  playToTheLine();
  setVideo(c.ready);
  // Sets the static flag by hand, in place of playing through a first continue.
  CheckGameEndFail::checkWatchedVideos = c.used;
  advanceToTheLine();
  EXPECT_EQ(game().panelContinue->activeSelf(), c.offered);
  EXPECT_FALSE(game().panelEndgame->activeSelf()) << "never on the frame the block crosses";
  // 4 means the offer is open. 10 covers the single frame between the crossing and the loss panel,
  // which then sets 3.
  EXPECT_EQ(BackDeviceGame::status, c.offered ? 4 : 10);
  h.step();
  EXPECT_EQ(game().panelEndgame->activeSelf(), !c.offered);
  if (!c.offered) {
    EXPECT_FALSE(ControlEndgame::win);
    EXPECT_EQ(BackDeviceGame::status, 3);
    EXPECT_TRUE(endPanel().butReplay->activeSelf());
    EXPECT_FALSE(endPanel().butNext->activeSelf());
  }
}

// The third case has a video ready and is still refused, because the one continue is spent.
INSTANTIATE_TEST_SUITE_P(Cases, OfferTest,
                         ::testing::Values(OfferCase{true, false, true}, OfferCase{false, false, false},
                                           OfferCase{true, true, false}));

// How the offer ends without a continue.
enum class OfferEnd { decline, countdown, declineAsTheTimeRunsOut };

class OfferEndTest : public EndOfLevelTest, public ::testing::WithParamInterface<OfferEnd> {};

TEST_P(OfferEndTest, TheLossPanelOpensATenthOfASecondLaterOnce) {
  playToTheLine();
  advanceToTheLine();
  ASSERT_TRUE(game().panelContinue->activeSelf());
  switch (GetParam()) {
    case OfferEnd::decline: offer().ButtonClose(); break;
    case OfferEnd::countdown: {
      // The offer counts down from the frame it opened on.
      int frames = 1;
      while (offer().timeBuyRuby > 0 && frames < 2 * kOfferFrames) {
        h.step();
        ++frames;
        ASSERT_TRUE(game().panelContinue->activeSelf()) << "frame " << frames;
      }
      EXPECT_NEAR(frames, kOfferFrames, 1);
      break;
    }
    case OfferEnd::declineAsTheTimeRunsOut:
      offer().timeBuyRuby = 0.05f;
      offer().ButtonClose();
      break;
  }
  h.step(5);  // 0.083 s
  EXPECT_FALSE(game().panelEndgame->activeSelf());
  EXPECT_TRUE(game().panelContinue->activeSelf());
  h.step(2);  // 0.117 s
  EXPECT_TRUE(game().panelEndgame->activeSelf());
  EXPECT_FALSE(game().panelContinue->activeSelf());
  EXPECT_FALSE(ControlEndgame::win);
  game().panelEndgame->setActive(false);
  h.step(30);
  EXPECT_FALSE(game().panelEndgame->activeSelf()) << "shown once";
}

INSTANTIATE_TEST_SUITE_P(Ends, OfferEndTest,
                         ::testing::Values(OfferEnd::decline, OfferEnd::countdown, OfferEnd::declineAsTheTimeRunsOut));

// Two of the eight seconds pass, leaving 6, and 6 / 8 = 0.75 of the ring. The tolerance of 0.02 s
// allows for the one frame (0.017 s) on which the offer opened.
TEST_F(EndOfLevelTest, TheCountdownRingShowsTheShareOfTimeLeft) {
  playToTheLine();
  advanceToTheLine();
  h.step(2 * 60);
  EXPECT_NEAR(offer().timeBuyRuby, 6, 0.02);
  EXPECT_NEAR(offer().imgTimeRun->fillAmount(), 0.75f, 0.005f);
  EXPECT_EQ(offer().txtTimeRun->text(), "6");
}

TEST_F(EndOfLevelTest, AVideoThatIsNotWatchedToTheEndLeavesTheCountdownToEndInALoss) {
  for (const VideoResult result : {VideoResult::skipped, VideoResult::failed}) {
    SCOPED_TRACE(videoResultName(result));
    // Each result gets a game of its own, because the first one ends in a loss.
    GameHarness run;
    run.writeBallCounts("10");
    run.writeLevel(1, levelText({{4, {1, 50}}, {76, {1, 50}}}, 81));
    run.startGame(1);
    run.step();
    useVideo(run.engine(), true, result);
    GameControll& g = run.game();
    g.EndTurn();
    // Waiting for slAdvance as well means the board is at rest, so the height taken next can be
    // compared exactly.
    ASSERT_TRUE(run.stepUntil([&] { return g.panelContinue->activeSelf() && g.slAdvance == 1; }, 120));
    const float y = g.ObjectPooling->position().y;
    g.panelContinue->getComponent<ControlContinue>()->ButtonContinue();
    EXPECT_EQ(BackDeviceGame::status, 10);
    // A second later the unfinished video has changed nothing: the offer is open, the board has
    // not been lifted and the saved game stays ended.
    run.step(60);
    EXPECT_TRUE(g.panelContinue->activeSelf());
    EXPECT_EQ(g.ObjectPooling->position().y, y);
    EXPECT_EQ(run.engine().prefs().getInt("j"), 0);
    // The countdown must still be able to finish, otherwise the player would be stuck on the
    // offer.
    ASSERT_TRUE(run.stepUntil([&] { return g.panelEndgame->activeSelf(); }, kOfferFrames));
  }
}

// ---- the continue ----

TEST_F(EndOfLevelTest, AContinueLiftsTheBoardFourStepsSavesItAndASecondLossHasNoOffer) {
  // Twelve rows with a block in each, none broken: every advance brings the board closer.
  Cells cells;
  // Row r has its block in column r % 9 with the value 100 + r, so a block's value tells which row
  // it came from.
  for (int row = 0; row < 12; ++row) cells[9 * row + row % 9] = {1, 100 + row};
  h.writeLevel(1, levelText(cells, 108));
  h.startGame(1);
  h.step();
  // The board has to finish its step first; a height read while it moves would make the four-step
  // comparison wrong.
  advanceOverTheLine();
  ASSERT_TRUE(game().panelContinue->activeSelf());
  const float before = boardY();
  offer().ButtonContinue();
  EXPECT_EQ(BackDeviceGame::status, 10);
  h.step();  // the video's answer
  EXPECT_FALSE(game().panelContinue->activeSelf());
  EXPECT_TRUE(CheckGameEndFail::checkWatchedVideos);
  EXPECT_EQ(BackDeviceGame::status, 0);
  // "j" returning to 1 shows that the lifted board is saved and can be resumed.
  ASSERT_TRUE(h.stepUntil([&] { return prefs().getInt("j") == 1; }, 300));
  EXPECT_NEAR(boardY(), before + 4 * kStep, 1e-4f);
  // One advance made, four taken back: 1 - 4 = -3.
  EXPECT_EQ(game().slAdvance, -3);
  const std::string codes = prefs().getString("h");
  std::string zeros;
  // 27 cells are three rows of nine. They stand at the end of the saved text.
  for (int i = 0; i < 27; ++i) zeros += ",0";
  ASSERT_GT(codes.size(), zeros.size());
  EXPECT_EQ(codes.substr(codes.size() - zeros.size()), zeros);
  // Looks at the two characters just before those zeros. Another ",0" there would mean more than
  // 27 empty cells.
  EXPECT_NE(codes.substr(0, codes.size() - zeros.size()).substr(codes.size() - zeros.size() - 2), ",0")
      << "exactly 27 rows' worth of empty cells under the board";

  // The board comes down again; the next block on the line ends the level without an offer.
  for (int turn = 0; turn < 8 && prefs().getInt("j") == 1; ++turn) {
    const int advanced = game().slAdvance;
    game().EndTurn();
    ASSERT_TRUE(h.stepUntil([&] { return game().slAdvance == advanced + 1; }, 120));
    // Two more frames let a crossing at the end of the step show in "j" before the loop tests it.
    h.step(2);
  }
  ASSERT_EQ(prefs().getInt("j"), 0);
  EXPECT_FALSE(game().panelContinue->activeSelf());
  EXPECT_TRUE(h.stepUntil([&] { return game().panelEndgame->activeSelf(); }, 2));
}

// Resuming works from the saved list, whose three added rows shift every index. A wrong offset
// would repeat a row or skip one, so the test records each index as it first appears.
TEST_F(EndOfLevelTest, AfterAContinueAResumedBoardBringsEachRowInOnce) {
  Cells cells;
  for (int row = 0; row < 12; ++row) cells[9 * row + row % 9] = {1, 100 + row};
  h.writeLevel(1, levelText(cells, 108));
  h.startGame(1);
  h.step();
  advanceToTheLine();
  offer().ButtonContinue();
  ASSERT_TRUE(h.stepUntil([&] { return prefs().getInt("j") == 1; }, 300));

  // Starts the game afresh on the same saved data; startGame(0) then picks up the saved board.
  h.restart();
  h.startGame(0);
  h.step();
  // The saved board: 27 empty cells under the old list, so old row r is new row r + 3.
  std::set<int> entered;
  for (const auto& [index, block] : blocksByIndex()) {
    entered.insert(index);
    EXPECT_EQ(block.value, 100 + index / 9 - 3) << index;
  }
  // Old row r sat at index 10 * r for the first nine rows and is now at 10 * r + 27. The nine rows
  // in view are new rows 0 to 8, three empty and then old rows 0 to 5.
  EXPECT_EQ(entered, (std::set<int>{27, 37, 47, 57, 67, 77}));
  std::set<int> onBoard = entered;
  for (int turn = 1; turn <= 6; ++turn) {
    const int advanced = game().slAdvance;
    game().EndTurn();
    ASSERT_TRUE(h.stepUntil([&] { return game().slAdvance == advanced + 1; }, 120)) << "turn " << turn;
    h.step();
    std::set<int> now;
    for (const auto& [index, block] : blocksByIndex()) {
      now.insert(index);
      // Just the indices absent a turn ago count as arrivals. If one of them has been seen before,
      // the insert fails and the row has come in twice.
      if (!onBoard.count(index)) {
        EXPECT_TRUE(entered.insert(index).second) << "list index " << index << " came in twice";
        // Row 8 was the top at the start, so turn 1 brings row 9 and turn 6 row 14, which is old
        // row 11, the last.
        EXPECT_EQ(index / 9, 8 + turn) << "a row comes in at the top, in order";
      }
    }
    onBoard = now;
  }
  std::set<int> everyBlock;
  for (const auto& [index, cell] : cells) everyBlock.insert(index + 27);
  EXPECT_EQ(entered, everyBlock);
}

// ---- the end panel ----

TEST_F(EndOfLevelTest, AWinLightsTheStarsHalfASecondApart) {
  playAndWin(1, 3);
  EXPECT_EQ(endPanel().unitStar, 3);
  // The panel opened a frame ago; frames of 1/60 s from then: 29 → 0.48 s, 31 → 0.52 s, ...
  const int expected[][2] = {{28, 0}, {2, 1}, {28, 1}, {2, 2}, {28, 2}, {2, 3}, {60, 3}};
  // The counts add up from frame 1, so each star is checked a frame before and a frame after it is
  // due: 29 and 31 around 0.5 s, 59 and 61 around 1 s, 89 and 91 around 1.5 s. The last 60 frames
  // show that the result holds.
  for (const auto& [frames, lit] : expected) {
    h.step(frames);
    EXPECT_EQ(starsLit(), lit) << "after " << h.engine().time().time() << " s";
  }
}

TEST_F(EndOfLevelTest, EveryWinLightsItsOwnStarsAndTheRecordNeverGoesDown) {
  // The record is kept under the level's number. It starts at 2, rises to 3 with the first win and
  // must survive the wins with 1 and 0 stars.
  prefs().setInt("1", 2);
  playAndWin(1, 3);
  EXPECT_EQ(prefs().getInt("1"), 3);
  endPanel().ButtonRetry();
  h.step(2);
  ASSERT_FALSE(game().panelEndgame->activeSelf());
  win(1);
  // Two seconds, past the 1.5 s at which a third star would light.
  h.step(120);
  EXPECT_EQ(starsLit(), 1);
  EXPECT_EQ(prefs().getInt("1"), 3);
  endPanel().ButtonRetry();
  h.step(2);
  win(0);
  h.step(120);
  EXPECT_EQ(endPanel().unitStar, 0);
  EXPECT_EQ(starsLit(), 0);
}

TEST_F(EndOfLevelTest, TheWinPanelShowsTheScoreAgainstTheBestAndWhatEachStarTakes) {
  playAndWin(1, 1);
  const auto& best = h.component<UiLabel>("bestLine");
  const auto starScore = [&](int stars) -> const UiLabel& {
    return h.component<UiLabel>("starScore" + std::to_string(stars));
  };
  const int score = game().score;
  ASSERT_GT(score, 0);
  EXPECT_EQ(best.text(), "NEW BEST!");
  EXPECT_EQ(Progress::bestScore(prefs(), 1), score);
  for (int stars = 1; stars <= 3; ++stars) {
    EXPECT_EQ(starScore(stars).text(), std::to_string(game().starThreshold(stars)));
    const bool met = score >= game().starThreshold(stars);
    EXPECT_EQ(starScore(stars).color().b < 0.5f, met) << "a met star's score is gold, " << stars;
  }
  EXPECT_TRUE(score >= game().starThreshold(1) && score < game().starThreshold(3)) << "the level shows both looks";

  // A higher record stays, and the panel shows it.
  prefs().setInt(Progress::scoreKey(1), 100000);
  endPanel().ButtonRetry();
  h.step(2);
  win(1);
  EXPECT_EQ(best.text(), "BEST 100000");
  EXPECT_EQ(Progress::bestScore(prefs(), 1), 100000);
}

TEST_F(EndOfLevelTest, ABoardClearedByOneVolleyGetsItsOwnHeadline) {
  h.writeLevel(1, levelText({{4, {1, 1}}}, 81));  // one block of 1 in the middle of row 0
  h.writeLevel(2, levelText({{4, {1, 1}}, {76, {1, 500}}}, 81));
  h.writeLevel(3, levelText({{4, {1, 1}}}, 81));
  h.startGame(1);
  h.step();
  shootAt(game(), {0, -3.41f});
  ASSERT_TRUE(h.stepUntil([&] { return game().panelEndgame->activeSelf(); }, 60 * 20));
  EXPECT_EQ(h.component<UiLabel>("txtStatus").text(), "PERFECT CLEAR!");

  // Won in a second volley: the usual headline.
  endPanel().ButtonNext();
  h.step(2);
  ASSERT_EQ(GameControll::levelPlaying, 2);
  ASSERT_TRUE(h.stepUntil([&] { return game().endTurn && !game().panelEndgame->activeSelf(); }, 120));
  shootAt(game(), {0, -3.41f});  // the near block breaks, the strong far one stays
  ASSERT_TRUE(h.stepUntil([&] { return !game().endTurn; }, 60));
  ASSERT_TRUE(h.stepUntil([&] { return game().endTurn; }, 60 * 20));
  breakEveryBlock();
  shootAt(game(), {0, -3.41f});
  ASSERT_TRUE(h.stepUntil([&] { return game().panelEndgame->activeSelf(); }, 60 * 20));
  EXPECT_EQ(h.component<UiLabel>("txtStatus").text(), "LEVEL COMPLETE!");
}

TEST_F(EndOfLevelTest, SetEndGameRecordsTheStarsWithoutThePanel) {
  prefs().setInt("b", 2);
  h.writeLevel(2, levelText({{40, {1, 3}}}, 81));
  h.startGame(2);
  game().star = 2;
  // Called directly, with no turn ended, so the record alone changes. The second call, with one
  // star, must not lower the 2 already stored.
  ControlEndgame::SetEndGame();
  EXPECT_EQ(prefs().getInt("2"), 2);
  game().star = 1;
  ControlEndgame::SetEndGame();
  EXPECT_EQ(prefs().getInt("2"), 2);
  EXPECT_FALSE(game().panelEndgame->activeSelf());
}

// The button pressed on the end panel, the level it is pressed in and whether that was won, then
// the level and ball count expected after it.
struct NextCase {
  const char* button;
  int level;
  bool won;
  int expectedLevel;
  int expectedBalls;
};

class NextTest : public EndOfLevelTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextTest, RetryAndNextStartTheRightLevelWithItsStartingBalls) {
  const NextCase c = GetParam();
  // The block in cell 4 makes a loss possible. The one in cell 40 has the value 3 + level, so the
  // loaded list shows which level was really started.
  for (int level = 1; level <= 3; ++level) h.writeLevel(level, levelText({{4, {1, 50}}, {40, {1, 3 + level}}}, 81));
  prefs().setInt("b", 3);
  h.startGame(c.level);
  h.step();
  if (c.won) {
    win(2);
  } else {
    advanceToTheLine();
    offer().ButtonClose();
    ASSERT_TRUE(h.stepUntil([&] { return game().panelEndgame->activeSelf(); }, 20));
  }
  ASSERT_TRUE(h.engine().find(c.button)) << c.button << " is shown";
  // Clicks the button in the scene instead of calling the panel's method, so its wiring is tested
  // too.
  h.engine().find(c.button)->getComponent<Button>()->click();
  h.step(2);
  EXPECT_FALSE(game().panelEndgame->activeSelf());
  EXPECT_EQ(GameControll::levelPlaying, c.expectedLevel);
  EXPECT_EQ(GameControll::totalBall, c.expectedBalls);
  EXPECT_EQ(BackDeviceGame::status, 0);
  // Nothing of the finished level may remain: the board is back at its starting height with no
  // advances counted, and "j" says the new game can be resumed.
  EXPECT_EQ(boardY(), 0);
  EXPECT_EQ(game().slAdvance, 0);
  EXPECT_EQ(*GameControll::valuesDim, parseCellValues(levelText({{4, {1, 50}}, {40, {1, 3 + c.expectedLevel}}}, 81)));
  EXPECT_EQ(prefs().getInt("j"), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, NextTest,
                         ::testing::Values(NextCase{"ButtonNext", 2, true, 3, 14},
                                           NextCase{"ButtonRetry", 2, false, 2, 12}));

TEST_F(EndOfLevelTest, AfterTheLastLevelTheClosingPanelOffersTheLevelMapInsteadOfReplayingIt) {
  for (int level = 1; level <= 3; ++level) h.writeLevel(level, levelText({{4, {1, 50}}, {40, {1, 3}}}, 81));
  prefs().setInt("b", 3);
  h.startGame(3);
  h.step();
  win(2);
  EXPECT_EQ(h.engine().find("ButtonNext"), nullptr);
  EXPECT_EQ(h.component<UiLabel>("txtStatus").text(), "ALL CLEARED!");
  SceneObject* map = h.engine().find("ButtonLevelMap");
  ASSERT_NE(map, nullptr);
  map->getComponent<Button>()->click();
  h.step(2);
  EXPECT_EQ(h.engine().activeScene(), 2);
  EXPECT_NE(h.engine().find("panelSelectLevel"), nullptr) << "the menu opens on the level map";
  EXPECT_EQ(prefs().getInt("b"), 4);
}

TEST_F(EndOfLevelTest, AWinBeforeTheLastLevelStillOffersNext) {
  for (int level = 1; level <= 3; ++level) h.writeLevel(level, levelText({{4, {1, 50}}, {40, {1, 3}}}, 81));
  h.startGame(2);
  h.step();
  win(2);
  EXPECT_NE(h.engine().find("ButtonNext"), nullptr);
  EXPECT_EQ(h.engine().find("ButtonLevelMap"), nullptr);
}

TEST_F(EndOfLevelTest, TheMenuButtonLoadsTheMenuWhoseButtonLeadsBackIntoPlay) {
  // Winning level 1 leads to level 2, so its file must exist before the menu's button starts it.
  h.writeLevel(2, levelText({{40, {1, 3}}}, 81));
  playAndWin(1, 2);
  endPanel().ButtonClose();
  h.step(2);
  EXPECT_EQ(h.engine().activeScene(), 2);
  ASSERT_TRUE(h.engine().find("ButtonBall"));
  h.engine().find("ButtonBall")->getComponent<Button>()->click();
  h.step(2);
  EXPECT_EQ(h.engine().activeScene(), 1);
  EXPECT_EQ(GameControll::levelPlaying, 2) << "the next unlocked level";
}

// ---- the back key ----

TEST_F(EndOfLevelTest, TheBackKeyPausesAndContinuesWhilePlaying) {
  playToTheLine();
  back();
  EXPECT_EQ(BackDeviceGame::status, 2);
  EXPECT_TRUE(game().panelPause->activeSelf());
  EXPECT_EQ(h.engine().time().timeScale(), 0);
  // The second press has to work while the time scale is 0, so handling the key cannot depend on
  // game time passing.
  back();
  EXPECT_EQ(BackDeviceGame::status, 0);
  EXPECT_FALSE(game().panelPause->activeSelf());
  EXPECT_EQ(h.engine().time().timeScale(), 1);
}

TEST_F(EndOfLevelTest, TheBackKeyDeclinesTheOfferClosesTheEndPanelAndWaitsWhileTheLevelEnds) {
  playToTheLine();
  advanceToTheLine();
  ASSERT_EQ(BackDeviceGame::status, 4);
  back();
  ASSERT_TRUE(h.stepUntil([&] { return game().panelEndgame->activeSelf(); }, 10)) << "the back key declines";
  EXPECT_EQ(BackDeviceGame::status, 3);

  // Forces the waiting status while the end panel is still open. The key must be ignored because
  // of the status, whatever is on screen.
  BackDeviceGame::status = 10;
  back();
  h.step(3);
  EXPECT_EQ(h.engine().activeScene(), 1) << "status 10: the back key does nothing";
  EXPECT_TRUE(game().panelEndgame->activeSelf());

  // Restores the end panel's own status; the same key press now goes to the menu, scene 2.
  BackDeviceGame::status = 3;
  back();
  h.step(2);
  EXPECT_EQ(h.engine().activeScene(), 2) << "the end panel's back is its menu button";
}

}  // namespace
}  // namespace qv::test
