#pragma once
// The desktop leaderboard service: the local board of LeaderboardStore, a sign-in question the first time
// ("Sign in as <name>"), remembered so later runs sign in without asking, though every run starts signed
// out. While its question or its board is shown it owns the back key, as a system screen would: back
// declines or closes, and nothing else in the frame sees it.

#include "platform/core/EngineSystem.h"
#include "platform/services/Leaderboard.h"
#include "platform/services/LeaderboardStore.h"
#include "platform/services/LeaderboardUi.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qv {

struct DesktopLeaderboardOptions {
  std::filesystem::path dataDir;  ///< where leaderboard.sqlite3 lives
  std::string leaderboardId;      ///< the one board this service keeps
  std::string playerName;         ///< the name signed in as; empty: the system's login name
  /// A score for an id that starts with one of these goes to a board of that id, beside the main one.
  std::vector<std::string> otherBoards;
};

class DesktopLeaderboard : public Leaderboard, public EngineSystem {
 public:
  /// Rows the board shows.
  static constexpr int kShownRows = 10;

  explicit DesktopLeaderboard(DesktopLeaderboardOptions options);

  bool isSignedIn() const override { return signedIn_; }
  void activate() override;
  void signIn(Done done) override;
  void reportScore(std::string_view leaderboardId, std::int64_t score, Done done) override;
  void showLeaderboard() override;

  /// Where the question and the board are shown; nullptr: nowhere, so a sign-in that must ask fails.
  void setUi(LeaderboardUi* ui);
  /// The player's answer to the sign-in question.
  void answerSignIn(bool accepted);
  /// Closes the board.
  void closeBoard();

  /// The name this run signs in as.
  const std::string& playerName() const { return playerName_; }
  /// Whether the sign-in question is up.
  bool askingSignIn() const { return !waitingSignIns_.empty(); }
  /// Whether the board is up.
  bool showingBoard() const { return showingBoard_; }
  /// The local board, highest first.
  std::vector<LeaderboardStore::Row> rows() const { return store_.top(kShownRows); }
  /// A board beside the main one, highest first.
  std::vector<LeaderboardStore::Row> rowsOf(std::string_view board) const { return store_.topOf(board, kShownRows); }

  /// Frame stage 1: the back key while a screen is up, and the answers due.
  void onInput(Engine& engine) override;

 private:
  void later(Done done, bool succeeded);

  LeaderboardStore store_;
  std::string leaderboardId_;
  std::vector<std::string> otherBoards_;
  std::string playerName_;
  LeaderboardUi* ui_ = nullptr;
  bool activated_ = false;
  bool signedIn_ = false;
  bool showingBoard_ = false;
  std::vector<Done> waitingSignIns_;               // callers of signIn while the question is up
  std::vector<std::pair<Done, bool>> due_;         // answers for the next frame
  std::vector<std::pair<Done, bool>> delivering_;  // capacity kept between frames
};

}  // namespace qv
