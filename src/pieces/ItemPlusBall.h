#pragma once
// An extra-ball piece: the first ball that touches it adds one ball and it leaves the board at once.

#include "pieces/TriggerPiece.h"

class ItemPlusBall : public TriggerPiece {
 public:
  /// Leaves the board as soon as it is collected.
  ItemPlusBall() : TriggerPiece(false) {}

 protected:
  void ballEntered() override;
};
