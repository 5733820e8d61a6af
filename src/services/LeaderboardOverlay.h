#pragma once
// Shows the desktop leaderboard's sign-in question and board in the game's look, and passes the player's
// taps back to the service. Registers itself with the service while its object lives.

#include "platform/core/Component.h"
#include "platform/services/LeaderboardUi.h"

#include <array>

namespace qv {
class DesktopLeaderboard;
class RectTransform;
class SceneObject;
class UiImage;
class UiLabel;
}  // namespace qv

class LeaderboardOverlay : public qv::Component, public qv::LeaderboardUi {
 public:
  /// One line of the board: its backing and its three columns.
  struct Line {
    qv::SceneObject* row = nullptr;
    qv::UiImage* backing = nullptr;
    qv::UiLabel* rank = nullptr;
    qv::UiLabel* name = nullptr;
    qv::UiLabel* level = nullptr;
  };
  static constexpr int kLines = 10;

  /// The sign-in question ("SignInPanel").
  qv::SceneObject* signInPanel = nullptr;
  /// "Sign in as <name>".
  qv::UiLabel* txtSignIn = nullptr;
  /// The first letter of the name, on the player's badge.
  qv::UiLabel* txtSignInInitial = nullptr;
  /// The board ("LeaderboardScreen").
  qv::SceneObject* leaderboardScreen = nullptr;
  /// The board's lines, best first.
  std::array<Line, kLines> lines{};
  /// Shown instead of lines while the board is empty.
  qv::SceneObject* txtEmpty = nullptr;
  /// The board's card, which grows with its lines.
  qv::RectTransform* boardCard = nullptr;
  /// The card's height without lines, and what each line adds.
  float cardBaseHeight = 0, lineHeight = 0;

  /// The sign-in question's accept button.
  void signInAccept();
  /// The sign-in question's decline button.
  void signInDecline();
  /// The board's close button.
  void leaderboardClose();

  void showSignIn(std::string_view name) override;
  void hideSignIn() override;
  void showBoard(const std::vector<qv::LeaderboardStore::Row>& rows, std::string_view player) override;
  void hideBoard() override;

  /// Starts showing for the service.
  void onCreated() override;
  /// Stops showing for the service.
  void onDestroyed() override;

 private:
  qv::DesktopLeaderboard* service_ = nullptr;
};
