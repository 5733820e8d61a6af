#pragma once
// An extra-ball piece: the first ball that touches it adds one ball and it leaves the board at once.

#include "pieces/SpecialPiece.h"

class ItemPlusBall : public SpecialPiece {
 public:
  /// Leaves the board as soon as it is collected.
  ItemPlusBall() : SpecialPiece(false) {}

 protected:
  void BallEntered() override;
};
