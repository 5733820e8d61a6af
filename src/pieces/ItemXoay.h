#pragma once
// A rotator piece: a ball that enters it is thrown off in a random upward diagonal (the ball does the
// throwing). It stays for the rest of the turn and leaves the board when the turn ends.

#include "pieces/TriggerPiece.h"

class ItemXoay : public TriggerPiece {
 public:
  /// Stays on the board for the rest of the turn once a ball has entered.
  ItemXoay() : TriggerPiece(true) {}

 protected:
  void ballEntered() override;
};
