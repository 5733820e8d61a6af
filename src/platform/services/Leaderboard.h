#pragma once
// A game-services leaderboard with sign-in: the operations the game calls. Results arrive through
// completion callbacks on the main thread, never inside the call that asked.

#include <cstdint>
#include <functional>
#include <string_view>

namespace qv {

class Leaderboard {
 public:
  /// Told whether an operation succeeded.
  using Done = std::function<void(bool succeeded)>;

  virtual ~Leaderboard() = default;
  /// Whether the local player is signed in.
  virtual bool isSignedIn() const = 0;
  /// Sets the client up with its default configuration and makes it the active social platform.
  virtual void activate() = 0;
  /// Signs the local player in, asking them when the service must.
  virtual void signIn(Done done) = 0;
  /// Reports `score` to the board `leaderboardId`.
  virtual void reportScore(std::string_view leaderboardId, std::int64_t score, Done done) = 0;
  /// Shows the leaderboard screen; shows nothing while signed out.
  virtual void showLeaderboard() = 0;
};

}  // namespace qv
