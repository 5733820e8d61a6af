// Each analytics event at its call site, driving the game through the harness and reading what the
// recording provider received.

#include "pieces/Item.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/RecordingAnalyticsLog.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "screens/ControlContinue.h"
#include "screens/ControlEndgame.h"
#include "screens/SettingPause.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qv::test {
namespace {

// An event as the test writes it: the name and, for a level event, its level (0: no parameters).
struct Sent {
  std::string name;
  int level = 0;
  // Lets EXPECT_EQ compare whole vectors, so the order and number of events are checked as well as
  // their names.
  bool operator==(const Sent&) const = default;
};

void PrintTo(const Sent& sent, std::ostream* out) {
  *out << sent.name << (sent.level ? "(" + std::to_string(sent.level) + ")" : "");
}

// Reduces a recorded event to its name and level. A lone level_number gives the level, no
// parameters give 0, and anything else gives -1, which no expected row contains.
std::vector<Sent> sent(const RecordingAnalyticsLog& log) {
  std::vector<Sent> out;
  for (const auto& event : log.events()) {
    Sent each{event.name};
    if (event.params.size() == 1 && event.params[0].first == "level_number") {
      // A level sent as another type than a 64-bit integer leaves 0 here, so it does not match an
      // expected level event.
      if (const auto* level = std::get_if<std::int64_t>(&event.params[0].second)) each.level = static_cast<int>(*level);
    } else if (!event.params.empty()) {
      each.level = -1;  // any other parameters fail the comparison
    }
    out.push_back(each);
  }
  return out;
}

const std::vector<Sent> kPlay3{{"game_play"}, {"game_play_level", 3}};
const std::vector<Sent> kWin3{{"game_win"}, {"game_win_level", 3}};

// Public: the table's rows drive it.
class AnalyticsEventsTest : public ::testing::Test {
 public:
  void SetUp() override {
    h.writeBallCounts("10\n12\n14\n16");
    // Four levels are written although play starts at 3, because the next button goes on to level
    // 4.
    for (int level = 1; level <= 4; ++level) h.writeLevel(level, levelText({{40, {1, 3}}, {4, {1, 40}}}, 81));
  }
  GameControll& game() { return h.game(); }
  void start() {
    h.startGame(3);
    h.step();
  }
  // Damages each active piece until it leaves the board, then steps one frame. The turn is not
  // ended here, so a caller can choose what credits the cleared board first.
  void clearBoard() {
    for (SceneObject* pool : ObjectPoolerManager::Instance->object().children()) {
      for (SceneObject* piece : pool->children()) {
        // Pool children without an Item are skipped. The loop ends because enough damage
        // deactivates a piece.
        Item* item = piece->getComponent<Item>();
        while (item && piece->activeInHierarchy()) item->TakeDamage();
      }
    }
    h.step();
  }
  // Takes the ordinary way to a win, through the end of a turn. The ASSERT leaves just this
  // helper, so a row using it would go on to its next call.
  void winByTurnEnd() {
    clearBoard();
    game().EndTurn();
    h.step();
    ASSERT_TRUE(game().panelEndgame->activeSelf());
  }
  void loseByPanel() {
    // The flag is static and keeps its value from before, so it is set ahead of the panel's
    // activation for the panel to open as a loss.
    ControlEndgame::win = false;
    game().panelEndgame->setActive(true);
    h.step();
  }
  // What the run sent from just after the level's start.
  std::vector<Sent> after(const std::function<void()>& act) {
    // The recording is cleared after the start, so the play pair sent by every level start does
    // not appear in a row's result.
    start();
    h.analytics().clear();
    act();
    return sent(h.analytics());
  }

  GameHarness h;
};

TEST_F(AnalyticsEventsTest, ALevelStartSendsThePlayPairPlainFirst) {
  start();
  EXPECT_EQ(sent(h.analytics()), kPlay3);
}

// One way of reaching a call site and the exact events it must send; an empty list means that
// nothing may be sent.
struct Row {
  const char* name;
  std::function<void(AnalyticsEventsTest&)> act;
  std::vector<Sent> expected;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The fixture is a plain Test, so the parameter comes from WithParamInterface. This lets the
// TEST_F and TEST_P cases share the same helpers.
class AnalyticsRowTest : public AnalyticsEventsTest, public ::testing::WithParamInterface<Row> {};

TEST_P(AnalyticsRowTest, SendsItsEventsOnceAtItsCallSite) {
  EXPECT_EQ(after([&] { GetParam().act(*this); }), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsRowTest,
    ::testing::Values(
        Row{"winPanel", [](AnalyticsEventsTest& run) { run.winByTurnEnd(); }, kWin3},
        Row{"nextLevelAfterAWin",
            [](AnalyticsEventsTest& run) {
              run.winByTurnEnd();
              run.h.analytics().clear();
              run.game().panelEndgame->getComponent<ControlEndgame>()->ButtonNext();
              run.h.step(3);
            },
            {{"game_play"}, {"game_play_level", 4}}},
        Row{"lossPanel", [](AnalyticsEventsTest& run) { run.loseByPanel(); }, {{"game_lose"}, {"game_lose_level", 3}}},
        Row{"retryAfterALoss",
            [](AnalyticsEventsTest& run) {
              run.loseByPanel();
              run.h.analytics().clear();
              run.game().panelEndgame->getComponent<ControlEndgame>()->ButtonRetry();
              run.h.step(3);
            },
            kPlay3},
        Row{"continueOfferOpens",
            [](AnalyticsEventsTest& run) {
              run.game().panelContinue->setActive(true);
              run.h.step();
            },
            {{"game_out_of_move"}, {"game_out_of_move_level", 3}}},
        Row{"continueButton",
            [](AnalyticsEventsTest& run) {
              run.game().panelContinue->setActive(true);
              run.h.step();
              run.h.analytics().clear();
              run.game().panelContinue->getComponent<ControlContinue>()->ButtonContinue();
            },
            {{"watch_video"}}},
        Row{"pauseOverAClearedBoard",
            [](AnalyticsEventsTest& run) {
              run.clearBoard();
              run.game().ButtonPause();
            },
            kWin3},
        Row{"quitOverAClearedBoard",
            [](AnalyticsEventsTest& run) {
              run.clearBoard();
              run.h.engine().quit();
            },
            kWin3},
        Row{"pauseWithBlocksLeft", [](AnalyticsEventsTest& run) { run.game().ButtonPause(); }, {}},
        // One win, one report: whichever credits the cleared board first reports it.
        Row{"pauseThenTheWinPanel",
            [](AnalyticsEventsTest& run) {
              run.clearBoard();
              run.game().ButtonPause();
              run.game().panelPause->getComponent<SettingPause>()->ButContinue();
              run.game().EndTurn();
              run.h.step(2);
              ASSERT_TRUE(run.game().panelEndgame->activeSelf());
            },
            kWin3},
        Row{"pauseTwiceOverAClearedBoard",
            [](AnalyticsEventsTest& run) {
              run.clearBoard();
              run.game().ButtonPause();
              run.game().panelPause->getComponent<SettingPause>()->ButContinue();
              run.h.step();
              run.game().ButtonPause();
            },
            kWin3},
        Row{"quitFromTheWinPanel",
            [](AnalyticsEventsTest& run) {
              run.winByTurnEnd();
              run.h.engine().quit();
            },
            kWin3},
        Row{"winAgainAfterARetry",
            [](AnalyticsEventsTest& run) {
              run.winByTurnEnd();
              auto& end = *run.game().panelEndgame->getComponent<ControlEndgame>();
              --GameControll::levelPlaying;  // as the next button would, but for the same level
              end.ButtonNext();
              run.h.step(3);
              run.winByTurnEnd();
            },
            {{"game_win"},
             {"game_win_level", 3},
             {"game_play"},
             {"game_play_level", 3},
             {"game_win"},
             {"game_win_level", 3}}}),
    [](const ::testing::TestParamInfo<Row>& each) { return std::string(each.param.name); });

// The win is credited while star is 2, and the panel opens after it has become 3. The stored 3
// shows that skipping the second report does not skip the saving, and b moves to 4, the level
// after the one won.
TEST_F(AnalyticsEventsTest, AReportedWinStillRecordsStarsUnlockAndTheSavedGameFlag) {
  start();
  clearBoard();
  game().star = 2;
  game().ButtonPause();  // reports the win
  game().panelPause->getComponent<SettingPause>()->ButContinue();
  game().star = 3;
  game().EndTurn();
  h.step(2);
  ASSERT_TRUE(game().panelEndgame->activeSelf());
  EXPECT_EQ(h.analytics().count("game_win"), 1);
  EXPECT_EQ(h.engine().prefs().getInt("3"), 3) << "the panel still records its stars";
  EXPECT_EQ(h.engine().prefs().getInt("b"), 4);
  EXPECT_EQ(h.engine().prefs().getInt("j"), 0);
}

}  // namespace
}  // namespace qv::test
