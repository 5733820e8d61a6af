#include "platform/services/DesktopLeaderboard.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Input.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

// An unset or empty USER falls through to the password database, and then to a fixed name.
std::string loginName() {
  if (const char* user = std::getenv("USER"); user && *user) return user;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name && *entry->pw_name) return entry->pw_name;
  return "Player";
}

}  // namespace

DesktopLeaderboard::DesktopLeaderboard(DesktopLeaderboardOptions options)
    : store_(options.dataDir / LeaderboardStore::kFileName),
      leaderboardId_(std::move(options.leaderboardId)),
      otherBoards_(std::move(options.otherBoards)),
      playerName_(options.playerName.empty() ? loginName() : std::move(options.playerName)) {}

void DesktopLeaderboard::activate() { activated_ = true; }

void DesktopLeaderboard::signIn(Done done) {
  if (signedIn_) return later(std::move(done), true);
  if (!activated_) {
    log("leaderboard: sign-in before the client is active");
    return later(std::move(done), false);
  }
  // Remembered from an earlier run under the same name: no question.
  if (store_.signedInName() == playerName_) {
    signedIn_ = true;
    log("leaderboard: signed in as ", playerName_);
    return later(std::move(done), true);
  }
  if (!ui_) {
    log("leaderboard: nowhere to ask the player to sign in");
    return later(std::move(done), false);
  }
  waitingSignIns_.push_back(std::move(done));
  // Only the first caller brings up the question; later ones join the list and share its answer.
  if (waitingSignIns_.size() == 1) ui_->showSignIn(playerName_);
}

void DesktopLeaderboard::answerSignIn(bool accepted) {
  if (waitingSignIns_.empty()) return;
  if (ui_) ui_->hideSignIn();
  if (accepted) {
    signedIn_ = true;
    // Only acceptance is remembered, so after a decline the next signIn asks again.
    store_.setSignedInName(playerName_);
    log("leaderboard: signed in as ", playerName_);
  } else {
    log("leaderboard: sign-in declined");
  }
  for (Done& done : waitingSignIns_) later(std::move(done), accepted);
  waitingSignIns_.clear();
}

void DesktopLeaderboard::reportScore(std::string_view leaderboardId, std::int64_t score, Done done) {
  bool stored = false;
  if (!signedIn_) {
    log("leaderboard: a score while signed out is not kept");
  } else if (leaderboardId == leaderboardId_) {
    stored = store_.submit(playerName_, score);
  } else if (std::any_of(otherBoards_.begin(), otherBoards_.end(),
                         [leaderboardId](const std::string& start) { return leaderboardId.starts_with(start); })) {
    stored = store_.submitTo(leaderboardId, playerName_, score);
  } else {
    log("leaderboard: no board '", leaderboardId, "'; the score is not kept");
  }
  later(std::move(done), stored);
}

void DesktopLeaderboard::showLeaderboard() {
  if (!signedIn_ || !ui_) return;
  showingBoard_ = true;
  ui_->showBoard(rows(), playerName_);
}

void DesktopLeaderboard::closeBoard() {
  if (!showingBoard_) return;
  showingBoard_ = false;
  if (ui_) ui_->hideBoard();
}

// Setting the same pointer changes nothing and leaves an open question waiting. A real change
// gives the old UI no hide call and fails the waiting sign-ins, even when a new UI takes its
// place.
void DesktopLeaderboard::setUi(LeaderboardUi* ui) {
  if (ui == ui_) return;
  ui_ = ui;
  // The question and the board go with the screen that showed them.
  showingBoard_ = false;
  if (waitingSignIns_.empty()) return;
  log("leaderboard: the sign-in question went away unanswered");
  for (Done& done : waitingSignIns_) later(std::move(done), false);
  waitingSignIns_.clear();
}

void DesktopLeaderboard::later(Done done, bool succeeded) {
  // Empty callbacks are left out here, so delivery can call each one unchecked.
  if (done) due_.emplace_back(std::move(done), succeeded);
}

void DesktopLeaderboard::onInput(Engine& engine) {
  // The back key is handled before delivery, so a decline made here is reported in this same call.
  // If the question and the board are both up, one press answers only the question.
  if (askingSignIn() || showingBoard_) {
    if (Input* input = engine.system<Input>(); input && input->backKeyDown()) {
      input->takeBackKey();
      if (askingSignIn()) {
        answerSignIn(false);
      } else {
        closeBoard();
      }
    }
  }
  if (due_.empty()) return;
  // Callbacks may call signIn or reportScore again. The swap sends those new answers to due_, not
  // to the vector being walked, and they go out next frame.
  delivering_.swap(due_);
  for (auto& [done, succeeded] : delivering_) done(succeeded);
  delivering_.clear();
}

}  // namespace qv
