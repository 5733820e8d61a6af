#pragma once
// The leaderboard button's service: signs the player in on first use and posts the level being played
// (not the game score) as their leaderboard score, 5 s after each request, while they are signed in.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string>

namespace qv {
class Leaderboard;
}

class GooglePlayServices : public qv::Component {
 public:
  /// The first one created; cleared when its object goes, so the next copy takes over.
  static GooglePlayServices* instance;

  /// The board the level is posted to (the "leaderboard.id" setting).
  std::string leaderboardId;

  /// The leaderboard button: shows the board (nothing while signed out), signs in when needed, posts later.
  void ShowLeaderboardsUI();
  /// Sets the client up and signs in when signed out; schedules uploads.
  void Startt();
  /// Asks the service to sign the player in; schedules an upload.
  void SignIn();
  /// After 5 s, posts the level being played when signed in.
  qv::Routine UploadScores();
  /// Reports `score` to `leaderboardId`; the result is ignored.
  void AddScoreToLeaderboard(const std::string& leaderboardId, std::int64_t score);

  /// Becomes the instance when there is none.
  void onCreated() override;
  /// Stops being the instance.
  void onDestroyed() override;

 private:
  qv::Leaderboard* leaderboard_ = nullptr;  // the run's or its stand-in, found once when created
};
