#include "services/GooglePlayServices.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/ResetRegistry.h"
#include "platform/services/Leaderboard.h"
#include "play/GameControll.h"

GooglePlayServices* GooglePlayServices::instance = nullptr;

namespace {
qv::ResetOnNewRun resetInstance{[] { GooglePlayServices::instance = nullptr; }};
constexpr float kUploadDelay = 5;
}  // namespace

void GooglePlayServices::onCreated() {
  if (!instance) instance = this;
}

void GooglePlayServices::onDestroyed() {
  if (instance == this) instance = nullptr;
}

qv::Leaderboard* GooglePlayServices::service() const {
  qv::Leaderboard* leaderboard = engine().system<qv::Leaderboard>();
  if (!leaderboard) qv::logLine("leaderboard: no leaderboard service");
  return leaderboard;
}

void GooglePlayServices::ShowLeaderboardsUI() {
  qv::Leaderboard* leaderboard = service();
  if (!leaderboard) return;
  leaderboard->showLeaderboard();
  if (!leaderboard->isSignedIn()) {
    if (!instance) instance = this;
    instance->Startt();
  }
  startRoutine(UploadScores());
}

void GooglePlayServices::Startt() {
  qv::Leaderboard* leaderboard = service();
  if (!leaderboard) return;
  if (!leaderboard->isSignedIn()) {
    leaderboard->activate();
    SignIn();
    startRoutine(UploadScores());
  }
  startRoutine(UploadScores());
}

void GooglePlayServices::SignIn() {
  if (qv::Leaderboard* leaderboard = service()) leaderboard->signIn(nullptr);
  startRoutine(UploadScores());
}

qv::Routine GooglePlayServices::UploadScores() {
  co_await qv::WaitSeconds{kUploadDelay};
  const qv::Leaderboard* leaderboard = engine().system<qv::Leaderboard>();
  // Before any level of the run there is no level to post.
  if (leaderboard && leaderboard->isSignedIn() && GameControll::levelPlaying > 0) {
    AddScoreToLeaderboard(leaderboardId, static_cast<std::int64_t>(GameControll::levelPlaying));
  }
}

void GooglePlayServices::AddScoreToLeaderboard(const std::string& id, std::int64_t score) {
  if (qv::Leaderboard* leaderboard = service()) leaderboard->reportScore(id, score, nullptr);
}
