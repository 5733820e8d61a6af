#pragma once
// What the desktop leaderboard shows the player: a sign-in question and the board. The game draws them
// in its own look; the provider decides when, and takes the answers.

#include "platform/services/LeaderboardStore.h"

#include <string_view>
#include <vector>

namespace qv {

class LeaderboardUi {
 public:
  virtual ~LeaderboardUi() = default;
  /// Asks whether to sign in as `name`.
  virtual void showSignIn(std::string_view name) = 0;
  /// Takes the sign-in question away.
  virtual void hideSignIn() = 0;
  /// Shows the best rows, highest first, marking `player`'s own.
  virtual void showBoard(const std::vector<LeaderboardStore::Row>& rows, std::string_view player) = 0;
  /// Takes the board away.
  virtual void hideBoard() = 0;
};

}  // namespace qv
