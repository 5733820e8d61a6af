#pragma once
// What the lasers, extra balls and rotators share: the cell they stand on, whether a ball has used them,
// the silent removal by a removal volume, and for the pieces that stay for the turn, leaving once used
// when the turn ends. They listen to the end of the turn only while they are on the board.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

#include <cstdint>

class ObjectPooler;

class TriggerPiece : public qv::Component {
 public:
  /// A ball has used it: passed through it this turn, or collected it.
  bool active = false;
  /// Its cell's list index.
  std::int32_t stt = 0;

  /// Its end-of-turn handling: once used, it empties its cell and leaves the board; unused, it stays.
  void EndTurn();

  /// Clears `active` and, for a piece that stays for the turn, starts listening to the end of the turn.
  void onEnabled() override;
  /// Stops listening to the end of the turn.
  void onDisabled() override;
  /// A ball (layer 9) uses it; a removal volume (layer 17) takes it off without touching its cell.
  void onTriggerEnter(qv::Collider& other) override;

 protected:
  /// `staysForTheTurn`: it remains on the board after a ball used it, until the turn ends.
  explicit TriggerPiece(bool staysForTheTurn) : staysForTheTurn_(staysForTheTurn) {}
  /// A ball entered it.
  virtual void ballEntered() = 0;
  /// Sets its cell's code to empty.
  void clearCell() const;

 private:
  bool staysForTheTurn_;
  qv::Event::Token endTurnToken_ = 0;
};
