#pragma once
// The turn cycle: a turn ends when the volley's last ball is home, then the level is won or the board
// advances a step and the next row comes in; a watched continue video lifts the board four steps instead of
// ending the level. The moves run on BoardMotion, so a turn's end never cuts one short. It holds whether the
// turn is open (GameControll's endTurn); it moves the board's state through Board, the volley's through the facade.

#include "platform/core/Routine.h"

class Board;
class GameControll;
class LevelState;

class TurnCycle {
 public:
  TurnCycle(GameControll& game, Board& board, LevelState& level) : game_(game), board_(board), level_(level) {}

  /// Switches the controls back, stops the turn's routines and starts the decision.
  void end();
  /// The level-cleared test after a turn: the win or a board advance.
  qv::Routine decide();
  /// Moves the board down one step, brings in the next row, saves and reopens aiming.
  qv::Routine advance();
  /// A continue video was watched to the end: the board is lifted and play goes on.
  void continueAfterVideo();
  /// The continue lift: the board rises four steps, aiming closed.
  qv::Routine lift();
  /// The continue offer was declined: the end panel shows the loss.
  void declineContinue();

  /// The turn is open, named on the facade.
  bool endTurn = false;

 private:
  void win();
  /// Opens aiming at the end of a board move, unless a volley is still in flight or another move waits.
  void openAimingAtRest();

  GameControll& game_;
  Board& board_;
  LevelState& level_;
};
