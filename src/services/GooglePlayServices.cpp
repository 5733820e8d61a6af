#include "services/GooglePlayServices.h"

#include "game/PlayState.h"
#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/services/NullServices.h"

GooglePlayServices* GooglePlayServices::instance = nullptr;

namespace {
qv::ResetOnNewRun resetInstance{[] { GooglePlayServices::instance = nullptr; }};
constexpr float kUploadDelay = 5;
}  // namespace

void GooglePlayServices::onCreated() {
  if (!instance) instance = this;
  leaderboard_ = &qv::service<qv::Leaderboard>(engine());
}

void GooglePlayServices::onDestroyed() {
  if (instance == this) instance = nullptr;
}

void GooglePlayServices::ShowLeaderboardsUI() {
  leaderboard_->showLeaderboard();
  if (!leaderboard_->isSignedIn()) {
    if (!instance) instance = this;
    instance->Startt();
  }
  startRoutine(UploadScores());
}

void GooglePlayServices::Startt() {
  if (!leaderboard_->isSignedIn()) {
    leaderboard_->activate();
    SignIn();
    startRoutine(UploadScores());
  }
  startRoutine(UploadScores());
}

void GooglePlayServices::SignIn() {
  leaderboard_->signIn(nullptr);
  startRoutine(UploadScores());
}

qv::Routine GooglePlayServices::UploadScores() {
  co_await qv::WaitSeconds{kUploadDelay};
  // Before any level of the run there is no level to post.
  if (leaderboard_->isSignedIn() && playState.levelPlaying > 0) {
    AddScoreToLeaderboard(leaderboardId, static_cast<std::int64_t>(playState.levelPlaying));
  }
}

void GooglePlayServices::AddScoreToLeaderboard(const std::string& id, std::int64_t score) {
  leaderboard_->reportScore(id, score, nullptr);
}
