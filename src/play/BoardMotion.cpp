#include "play/BoardMotion.h"

#include "platform/core/Engine.h"
#include "play/GameControll.h"

#include <algorithm>

void BoardMotion::ask(Move move) {
  const auto end = waiting_.begin() + static_cast<std::ptrdiff_t>(waitingCount_);
  if (std::find(waiting_.begin(), end, move) == end) waiting_[waitingCount_++] = move;
  if (!engine().routines().isRunning(running_)) startNext();
}

void BoardMotion::moveEnded() { startNext(); }

void BoardMotion::startNext() {
  if (waitingCount_ == 0 || !game) return;
  const Move next = waiting_[0];
  std::shift_left(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(waitingCount_), 1);
  --waitingCount_;
  running_ = startRoutine(next == Move::advance ? game->AdvanceBoard() : game->ObjectMoveUp());
}

void BoardMotion::stop() {
  stopAllRoutines();
  waitingCount_ = 0;
}
