#include "platform/services/DesktopLeaderboard.h"

#include "support/EngineHarness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

// Shows nothing; remembers what it was asked to show.
class FakeUi : public LeaderboardUi {
 public:
  void showSignIn(std::string_view name) override { asked = std::string(name); }
  void hideSignIn() override { asked.reset(); }
  void showBoard(const std::vector<LeaderboardStore::Row>& shown, std::string_view) override { rows = shown; }
  void hideBoard() override { rows.reset(); }
  // Holds the offered name while the question is up; hideSignIn() empties it, so no value means no
  // question on screen.
  std::optional<std::string> asked;
  std::optional<std::vector<LeaderboardStore::Row>> rows;
};

class DesktopLeaderboardTest : public ::testing::Test {
 protected:
  DesktopLeaderboardTest()
      : board(h.engine().addSystem(std::make_unique<DesktopLeaderboard>(
            DesktopLeaderboardOptions{h.dataDir().path(), "levels", "Ann", {"runs", "day-"}}))) {}
  // Signs in and returns what the callback was told, or nothing while it has not been called.
  std::optional<bool>& signIn() {
    answer.reset();
    board.signIn([this](bool ok) { answer = ok; });
    return answer;
  }

  // Must stay declared before board, whose initialiser already uses the engine and the data
  // folder.
  test::EngineHarness h;
  DesktopLeaderboard& board;
  FakeUi ui;
  std::optional<bool> answer;
};

TEST_F(DesktopLeaderboardTest, AnswersComeOnTheNextFrameNeverInsideTheCall) {
  board.setUi(&ui);
  board.activate();
  signIn();
  ASSERT_EQ(ui.asked, "Ann");
  board.answerSignIn(true);
  EXPECT_FALSE(answer.has_value());
  h.step();
  EXPECT_EQ(answer, true);
  EXPECT_FALSE(ui.asked.has_value());
}

TEST_F(DesktopLeaderboardTest, ASignInThatCannotAskOrBeforeActivationFails) {
  test::LogCapture logs;
  signIn();
  h.step();
  EXPECT_EQ(answer, false) << "not activated";
  board.activate();
  signIn();
  h.step();
  EXPECT_EQ(answer, false) << "nowhere to ask";
  EXPECT_FALSE(board.isSignedIn());
  // One line for each failed attempt: the first before activate(), the second with no UI set.
  EXPECT_EQ(logs.lines().size(), 2u);
}

TEST_F(DesktopLeaderboardTest, TheQuestionGoingAwayUnansweredIsADecline) {
  board.setUi(&ui);
  board.activate();
  signIn();
  board.setUi(nullptr);
  h.step();
  EXPECT_EQ(answer, false);
  board.answerSignIn(true);  // a late tap on a panel that is gone
  EXPECT_FALSE(board.isSignedIn());
}

TEST_F(DesktopLeaderboardTest, SignedOutNothingIsShownOrKept) {
  board.setUi(&ui);
  // Starts as true, so the false checked below proves that the callback ran.
  bool reported = true;
  board.reportScore("levels", 4, [&](bool ok) { reported = ok; });
  board.showLeaderboard();
  h.step();
  EXPECT_FALSE(reported);
  EXPECT_FALSE(ui.rows.has_value());
  EXPECT_TRUE(board.rows().empty());
}

TEST_F(DesktopLeaderboardTest, OtherBoardsKeepTheirOwnBestsApartFromTheMainBoard) {
  board.setUi(&ui);
  board.activate();
  signIn();
  board.answerSignIn(true);
  h.step();
  ASSERT_TRUE(board.isSignedIn());
  board.reportScore("levels", 12, nullptr);
  board.reportScore("runs", 80, nullptr);
  board.reportScore("runs", 50, nullptr);  // lower: the best stays
  board.reportScore("day-2027-01-03", 31, nullptr);
  board.reportScore("day-2027-01-04", 7, nullptr);
  bool kept = true;
  board.reportScore("weekly", 99, [&](bool ok) { kept = ok; });
  h.step();
  EXPECT_FALSE(kept) << "no such board";
  const auto scores = [](const std::vector<LeaderboardStore::Row>& rows) {
    std::vector<std::int64_t> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(row.score);
    return out;
  };
  EXPECT_EQ(scores(board.rows()), std::vector<std::int64_t>{12});
  EXPECT_EQ(scores(board.rowsOf("runs")), std::vector<std::int64_t>{80});
  EXPECT_EQ(scores(board.rowsOf("day-2027-01-03")), std::vector<std::int64_t>{31});
  EXPECT_TRUE(board.rowsOf("weekly").empty());
}

}  // namespace
}  // namespace qv
