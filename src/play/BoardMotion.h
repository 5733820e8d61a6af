#pragma once
// The board's moves: the advances and the continue lift. They run here, not on the game controller, because
// a turn's end stops every routine of the controller, and a move cut short leaves the board between its
// slots with the saved game describing another board. Moves run one at a time, each to its end, in the
// order they were asked for, so every move starts from a board at rest on its slots.

#include "platform/core/Component.h"

#include <array>
#include <cstddef>
#include <cstdint>

class GameControll;

class BoardMotion : public qv::Component {
 public:
  enum class Move : std::uint8_t { advance, lift };

  /// The controller whose routines the moves are (scene wiring).
  GameControll* game = nullptr;

  /// Starts `move` at once when the board is still, else after the moves asked for before it; a move asked
  /// for while the same move waits is that one.
  void ask(Move move);
  /// Called by a move as its last step: the next waiting move starts.
  void moveEnded();
  /// Whether a move waits behind the running one.
  bool waiting() const { return waitingCount_ > 0; }
  /// Ends the running move where it stands and forgets the waiting ones, for a fresh start of play.
  void stop();

 private:
  void startNext();

  std::array<Move, 2> waiting_{};  // each kind at most once
  std::size_t waitingCount_ = 0;
  qv::RoutineId running_;
};
