#include "level/Progress.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiImage.h"
#include "sound/ControlSound.h"
#include "support/LogCapture.h"
#include "support/MapScene.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

constexpr float kRow = 270;  // the map's row height

// Keeps the order of the row's selectLevel array, so a row that runs backwards gives descending
// numbers and can be compared directly with RowCase::levels.
std::vector<int> levelsOf(SceneObject& row) {
  std::vector<int> levels;
  for (const SelectLevel* b : row.getComponent<LevelRow>()->selectLevel) levels.push_back(b->level);
  return levels;
}

// ---- the serpentine ----

struct RowCase {
  int row;
  std::vector<int> levels;  // left to right
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in a
// failure, instead of dumping the struct's bytes.
void PrintTo(const RowCase& c, std::ostream* out) { *out << "row " << c.row; }

class RefillTest : public testing::TestWithParam<RowCase> {};

TEST_P(RefillTest, RowsRunLeftToRightOnEvenRowsAndBackOnOddOnes) {
  const RowCase& c = GetParam();
  MapScene scene(50);
  scene.open({{"b", 1}});
  // Puts the row above the wanted one at the top of the view: row 3 scrolls to 2 * 270 = 540. Row
  // 0 would give -270, which max turns into 0.
  scene.recycling().setContentOffset(std::max(0.0f, (c.row - 1) * kRow));
  // The list needs a frame after the offset changes before the wanted row can be looked up.
  scene.h.step();
  SceneObject* row = scene.rowShowing(c.row);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(levelsOf(*row), c.levels);
  for (const SelectLevel* b : row->getComponent<LevelRow>()->selectLevel) {
    // Row objects are reused for different levels, so the object's name has to be renewed together
    // with its number.
    EXPECT_EQ(b->object().name(), "Level" + std::to_string(b->level));
  }
}

// With five buttons a row, even row r counts up from 5r + 1 and odd row r counts down from 5r + 5.
// Row 3 therefore starts at 20 and ends at 16.
INSTANTIATE_TEST_SUITE_P(Rows, RefillTest,
                         testing::Values(RowCase{0, {1, 2, 3, 4, 5}}, RowCase{1, {10, 9, 8, 7, 6}},
                                         RowCase{3, {20, 19, 18, 17, 16}}, RowCase{9, {50, 49, 48, 47, 46}}));

// The expected look of one button; a vector of these describes a row in array order, which on odd
// rows means falling levels.
struct Look {
  int level;
  bool lock;
  int stars;
  bool effect;
};

// Returns void because the ASSERT below leaves the function by a plain return. That ends this
// helper but not the test that called it.
void expectLooks(SceneObject& row, const std::vector<Look>& expected) {
  const auto& buttons = row.getComponent<LevelRow>()->selectLevel;
  // Must come before the loop, which indexes buttons by the length of expected.
  ASSERT_EQ(buttons.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const SelectLevel& b = *buttons[k];
    const Look& e = expected[k];
    SCOPED_TRACE("button " + std::to_string(k) + " level " + std::to_string(e.level));
    EXPECT_EQ(b.level, e.level);
    EXPECT_EQ(b.imgLock->object().activeSelf(), e.lock);
    EXPECT_EQ(b.button->interactable(), !e.lock);
    EXPECT_EQ(b.litStars(), e.stars);
    // A locked button hides its star images altogether, while an open one shows them even with no
    // stars won. The active flag thus tells nothing about the score, which litStars checks.
    for (const UiImage* star : b.stars) EXPECT_EQ(star->object().activeSelf(), !e.lock);
    EXPECT_EQ(b.effect->activeSelf(), e.effect);
  }
}

TEST(SelectLevelTest, ARowRecycledFromRow3ToRow9RecomputesLockStarsAndMarker) {
  MapScene scene(50);
  scene.open({{"b", 47}, {"17", 3}, {"19", 1}, {"46", 1}, {"47", 2}, {"48", 3}});
  SceneObject* row = scene.rowShowing(3);
  ASSERT_NE(row, nullptr);
  expectLooks(*row, {{20, false, 0, false},
                     {19, false, 1, false},
                     {18, false, 0, false},
                     {17, false, 3, false},
                     {16, false, 0, false}});
  scene.list().refill(*row, 9);
  expectLooks(
      *row,
      {{50, true, 0, false}, {49, true, 0, false}, {48, true, 0, false}, {47, false, 2, true}, {46, false, 1, false}});
}

// The offset goes from 0 to 50 * 270 = 13500 between two steps. No row visible before is visible
// after, so no button can be right merely because it was left alone.
TEST(SelectLevelTest, AJumpOf50RowsInOneFrameRefillsEveryVisibleRow) {
  MapScene scene(300);
  scene.open({{"b", 253}, {"251", 3}, {"252", 1}, {"253", 2}, {"254", 3}});
  scene.recycling().setContentOffset(0);
  scene.h.step();
  scene.recycling().setContentOffset(50 * kRow);
  scene.h.step();
  std::vector<int> shown;
  for (SceneObject* row : scene.recycling().rowObjects()) {
    const int r = scene.recycling().indexOf(*row);
    // The pool may hold rows that are not in use; they are inactive or have a negative index, and
    // their contents do not count.
    if (!row->activeSelf() || r < 0) continue;
    shown.push_back(r);
    const auto& buttons = row->getComponent<LevelRow>()->selectLevel;
    for (int k = 0; k < 5; ++k) {
      const SelectLevel& b = *buttons[static_cast<std::size_t>(k)];
      // The same numbering as a formula: row 50 starts at 251 and rises, row 51 starts at 260 and
      // falls.
      const int level = r % 2 == 0 ? 5 * r + 1 + k : 5 * r + 5 - k;
      SCOPED_TRACE("row " + std::to_string(r) + " button " + std::to_string(k));
      EXPECT_EQ(b.level, level);
      EXPECT_EQ(b.object().name(), "Level" + std::to_string(level));
      EXPECT_EQ(b.imgLock->object().activeSelf(), level > 253);
      EXPECT_EQ(b.effect->activeSelf(), level == 253);
      // Level 254 has three stars stored but is above b, which is 253, so it falls through to 0
      // like the levels with nothing stored.
      const int stored = level == 251 ? 3 : level == 252 ? 1 : level == 253 ? 2 : 0;
      EXPECT_EQ(b.litStars(), stored);
    }
  }
  // The pool's order need not follow the rows once they are recycled, so the indices are sorted
  // before the comparison.
  std::sort(shown.begin(), shown.end());
  // A view 1660 high at offset 13500 ends at 15160, which is inside row 56. The expected set holds
  // one row more than that, row 57.
  EXPECT_EQ(shown, (std::vector<int>{50, 51, 52, 53, 54, 55, 56, 57}));
}

// ---- SetData with what the store holds ----

struct Shown {
  int level;
  bool lock;
  int stars;
  bool effect;
};

struct StoreCase {
  const char* name;
  std::optional<int> b;                   // nothing: the key is absent
  std::map<std::string, int> stored;      // other keys, as a damaged store may hold them
  std::vector<std::pair<int, int>> wins;  // (level, stars) recorded as the end panel records them
  int levelUnlock;
  std::vector<Shown> expected;
};

void PrintTo(const StoreCase& c, std::ostream* out) { *out << c.name; }

class StoreTest : public testing::TestWithParam<StoreCase> {};

TEST_P(StoreTest, ButtonsShowTheStoreWithinTheShippedLevels) {
  const StoreCase& c = GetParam();
  MapScene scene(50);
  std::map<std::string, int> prefs = c.stored;
  if (c.b) prefs["b"] = *c.b;
  scene.install();
  for (const auto& [level, stars] : c.wins) Progress::recordStars(scene.h.engine().prefs(), level, stars);
  scene.open(prefs);
  EXPECT_EQ(scene.h.engine().state().snapshot()["levelUnlock"], c.levelUnlock);
  const auto buttons = scene.shownButtons();
  for (const Shown& e : c.expected) {
    SCOPED_TRACE("level " + std::to_string(e.level));
    ASSERT_EQ(buttons.count(e.level), 1u);
    const auto& b = buttons.at(e.level);
    EXPECT_EQ(b["lock"], e.lock);
    EXPECT_EQ(b["interactable"], !e.lock);
    EXPECT_EQ(b["stars"], e.stars);
    EXPECT_EQ(b["effect"], e.effect);
  }
  int marked = 0;
  for (const auto& [level, b] : buttons) marked += b["effect"].get<bool>();
  EXPECT_EQ(marked, 1);
  scene.h.step(3);
  EXPECT_EQ(scene.h.engine().prefs().getInt("b"), c.b.value_or(0));  // the map never rewrites it
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreTest,
    testing::Values(
        StoreCase{
            "freshInstall", std::nullopt, {}, {}, 1, {{1, false, 0, true}, {2, true, 0, false}, {10, true, 0, false}}},
        StoreCase{"b1NothingStored", 1, {}, {}, 1, {{1, false, 0, true}, {2, true, 0, false}, {5, true, 0, false}}},
        StoreCase{"b6",
                  6,
                  {},
                  {},
                  6,
                  {{1, false, 0, false},
                   {5, false, 0, false},
                   {6, false, 0, true},
                   {7, true, 0, false},
                   {10, true, 0, false}}},
        StoreCase{"recordsNeverGoDown", 3, {}, {{1, 2}, {1, 1}}, 3, {{1, false, 2, false}, {3, false, 0, true}}},
        StoreCase{"starsAboveBNotShown",
                  2,
                  {{"5", 3}, {"3", 2}},
                  {},
                  2,
                  {{2, false, 0, true}, {3, true, 0, false}, {5, true, 0, false}}},
        StoreCase{
            "storedOutOfRangeClamped", 3, {{"1", 7}, {"2", -1}}, {}, 3, {{1, false, 3, false}, {2, false, 0, false}}},
        StoreCase{"b0", 0, {}, {}, 1, {{1, false, 0, true}, {2, true, 0, false}}},
        StoreCase{"bNegative", -5, {}, {}, 1, {{1, false, 0, true}, {2, true, 0, false}}},
        StoreCase{"pastTheLastLevel", 51, {{"50", 2}}, {}, 50, {{50, false, 2, true}, {49, false, 0, false}}},
        StoreCase{"largest", INT_MAX, {}, {}, 50, {{50, false, 0, true}, {46, false, 0, false}}}),
    [](const testing::TestParamInfo<StoreCase>& p) { return std::string(p.param.name); });

// ---- the initial scroll ----

struct ScrollCase {
  int b;
  // The cases fit (b / 5 - 1) * 270 in whole-number division, held between 0 and 1040. Levels 10
  // and 12 both give 270, level 3 gives -270 and rests at 0, and level 50 gives 2430 and rests at
  // 1040.
  float offset;
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << "b " << c.b; }

class MoveLevelPlayingTest : public testing::TestWithParam<ScrollCase> {};

// The offset is read straight after opening and again 30 frames later, so a map that slides into
// place, or drifts after a clamp, fails.
TEST_P(MoveLevelPlayingTest, OpensWithTheCurrentLevelInView) {
  const ScrollCase& c = GetParam();
  MapScene scene(50);
  scene.open({{"b", c.b}});
  EXPECT_FLOAT_EQ(scene.recycling().contentOffset(), c.offset);
  scene.h.step(30);
  EXPECT_FLOAT_EQ(scene.recycling().contentOffset(), c.offset);  // already at rest
  const auto b = scene.shownButtons().at(c.b);
  // Inside the list's viewport, under the header (y down, reference pixels).
  EXPECT_GT(b["y"].get<float>(), 236 + 64);
  // The header's 236 and the 24 at the bottom leave 1920 - 236 - 24 = 1660, the height of the
  // view. The further 64 keeps the button that far inside either edge.
  EXPECT_LT(b["y"].get<float>(), 1920 - 24 - 64);
}

// 10 rows of 270 under a 1660-high view: the offset rests between 0 and 1040.
INSTANTIATE_TEST_SUITE_P(Cases, MoveLevelPlayingTest,
                         testing::Values(ScrollCase{3, 0}, ScrollCase{5, 0}, ScrollCase{10, 270}, ScrollCase{12, 270},
                                         ScrollCase{50, 1040}));

// 23 levels need five rows, and the last one has three levels for its five buttons. The stored b
// of 30 is past the end, so the unlock value stops at 23.
TEST(SelectLevelTest, OffersExactlyTheShippedLevels) {
  MapScene scene(23);
  scene.open({{"b", 30}});
  EXPECT_EQ(scene.recycling().rowCount(), 5);
  EXPECT_EQ(scene.h.engine().state().snapshot()["levelUnlock"], 23);
  const auto buttons = scene.shownButtons();
  EXPECT_EQ(buttons.rbegin()->first, 23);
  // Five rows are 1350 high and fit in the view together, so the shown buttons are the whole set
  // of levels.
  EXPECT_EQ(buttons.size(), 23u);
  EXPECT_EQ(scene.button(24), nullptr);  // the hidden buttons of the last row
}

// ---- after a win ----

TEST(SelectLevelTest, TheFirstFrameAfterAWinShowsTheNextLevelOpenAndMarked) {
  MapScene scene(5);
  scene.h.startGame(1);
  GameControll& game = scene.h.game();
  scene.h.step();
  game.levelWon();
  Progress::recordStars(scene.h.engine().prefs(), 1, 2);
  scene.h.step();
  scene.open();
  const auto buttons = scene.shownButtons();
  EXPECT_EQ(buttons.at(1)["stars"], 2);
  EXPECT_EQ(buttons.at(1)["effect"], false);
  EXPECT_EQ(buttons.at(2)["lock"], false);
  EXPECT_EQ(buttons.at(2)["effect"], true);
  EXPECT_EQ(buttons.at(3)["lock"], true);
}

// ---- taps ----

class TapTest : public testing::Test {
 protected:
  // Counting starts before a test opens the map, so gameLoads covers everything that the taps set
  // off.
  void SetUp() override { scene.countGameLoads(); }
  // Needs a live ControlSound::instance, so it is called after the map has been opened.
  bool buttonSoundPlaying() { return ControlSound::instance->soundButton->isPlaying(); }

  MapScene scene{50};
};

TEST_F(TapTest, AnOpenLevelPlaysTheButtonSoundAndLoadsItOnce) {
  scene.open({{"b", 5}});
  scene.tap(3);
  scene.h.step();
  EXPECT_TRUE(buttonSoundPlaying());
  EXPECT_EQ(GameControll::levelPlaying, 3);
  EXPECT_EQ(scene.gameLoads, 1);  // the loading panel's load lands at the end of the tap's frame
  // Ten more frames give a repeated load time to show itself.
  scene.h.step(10);
  EXPECT_EQ(scene.gameLoads, 1);
}

// A tall screen grows the canvas: the state line still says where each button is, measured from the top.
TEST_F(TapTest, OnATallScreenATapWhereTheStateLinePutsALevelPlaysIt) {
  HeadlessBackend tall{{540, 1260}};
  RenderSystem& render = *scene.h.engine().system<RenderSystem>();
  render.setBackend(&tall);
  scene.open({{"b", 5}});
  EXPECT_GT(scene.shownButtons().at(1)["y"].get<float>(), 1920) << "the first row sits at the tall screen's foot";
  scene.tap(4);
  scene.h.step();
  EXPECT_EQ(GameControll::levelPlaying, 4);
  render.setBackend(nullptr);
}

// Tries both ways in: a tap through the input, which a button that is not interactable should
// ignore, and a direct call of Level(), which goes round the button and must refuse by itself.
TEST_F(TapTest, ALockedLevelDoesNothingEvenWhenClickedDirectly) {
  scene.open({{"b", 5}});
  scene.tap(7);
  scene.h.step();
  // Created after the tap, so the logged line can only come from the direct call or what follows
  // it.
  LogCapture log;
  scene.button(7)->Level();  // as a row recycled under a held finger would
  scene.h.step(10);
  EXPECT_TRUE(log.contains("Level 7 is locked"));
  EXPECT_FALSE(buttonSoundPlaying());
  EXPECT_EQ(GameControll::levelPlaying, 0);
  EXPECT_FALSE(scene.panelLoading->activeSelf());
  EXPECT_EQ(scene.gameLoads, 0);
}

// Both presses are queued under different pointer ids before a single step, so the second is
// handled while the first one's load is already under way.
TEST_F(TapTest, OfTwoTapsInOneFrameTheFirstWins) {
  scene.open({{"b", 5}});
  scene.tap(2, 1);
  scene.tap(4, 2);
  scene.h.step();
  EXPECT_EQ(GameControll::levelPlaying, 2);
  scene.h.step(10);
  EXPECT_EQ(scene.gameLoads, 1);
}

TEST_F(TapTest, TapsWhileLoadingAreIgnored) {
  scene.open({{"b", 5}});
  scene.panelLoading->setActive(true);  // the load it starts lands at the end of the next frame
  scene.tap(2);
  scene.h.step();
  EXPECT_EQ(GameControll::levelPlaying, 0);
  EXPECT_FALSE(buttonSoundPlaying());
  scene.h.step(10);
  // The single load is the one started by showing the panel; the tap must not add another.
  EXPECT_EQ(scene.gameLoads, 1);
}

// Passing false opens the map without its loading panel, so the button has to start the load. Two
// taps in one frame must still give one load, for the first level.
TEST_F(TapTest, WithoutALoadingPanelATapLoadsTheGameSceneItself) {
  scene.open({{"b", 5}}, false);
  scene.tap(1, 1);
  scene.tap(5, 2);
  scene.h.step(3);
  EXPECT_EQ(GameControll::levelPlaying, 1);
  EXPECT_EQ(scene.gameLoads, 1);
}

TEST_F(TapTest, APressThatTurnsIntoADragScrollsAndIsNoClick) {
  // With b at 12 the map opens at offset 270, which leaves room to scroll either way. Level 8 is
  // open, so a press wrongly taken for a click would load it and be noticed.
  scene.open({{"b", 12}});
  const float before = scene.recycling().contentOffset();
  const Vec2 at = scene.screenOfLevel(8);
  scene.input().pushPointer(PointerPhase::Down, 1, at);
  scene.h.step();
  for (int i = 1; i <= 6; ++i) {
    // Each move gives an absolute position 20 further down than the last, one per frame, so the
    // press grows into a drag gradually.
    scene.input().pushPointer(PointerPhase::Move, 1, {at.x, at.y + 20.0f * i});
    scene.h.step();
  }
  // Released exactly where the last move ended, so letting go adds no movement.
  scene.input().pushPointer(PointerPhase::Up, 1, {at.x, at.y + 120});
  scene.h.step(10);
  EXPECT_GT(scene.recycling().contentOffset(), before);  // the finger went down, and the map with it
  EXPECT_EQ(GameControll::levelPlaying, 0);
  EXPECT_FALSE(buttonSoundPlaying());
  EXPECT_EQ(scene.gameLoads, 0);
}

TEST_F(TapTest, TheCloseArrowRunsItsActionAfterTheButtonSound) {
  scene.open({{"b", 5}});
  int closed = 0;
  setLevelMapClose(*scene.map, [&] { ++closed; });
  // No frame is stepped after the click, so the action and the sound must both start within the
  // call. The object is searched for among inactive ones too.
  scene.h.engine().findIncludingInactive(kLevelMapClose)->getComponent<Button>()->click();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(buttonSoundPlaying());
}

}  // namespace
}  // namespace qv::test
