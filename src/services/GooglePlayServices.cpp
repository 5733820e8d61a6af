#include "services/GooglePlayServices.h"

#include "game/Boards.h"
#include "game/PlayState.h"
#include "level/EndlessRecords.h"
#include "level/EndlessRows.h"
#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/prefs/Preferences.h"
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
  if (!leaderboard_->isSignedIn()) co_return;
  // The endless bests have boards of their own: the longest run and today's challenge.
  const qv::Preferences& prefs = engine().prefs();
  if (const int best = EndlessRecords::bestTurns(prefs); best > 0) AddScoreToLeaderboard(boards::kEndless, best);
  const std::string& today = playState.mode.day;
  if (const int daily = EndlessRecords::dailyBest(prefs, today); daily > 0 && qv::isCalendarDay(today))
    AddScoreToLeaderboard(boards::daily(today), daily);
}

void GooglePlayServices::AddScoreToLeaderboard(const std::string& id, std::int64_t score) {
  leaderboard_->reportScore(id, score, nullptr);
}
