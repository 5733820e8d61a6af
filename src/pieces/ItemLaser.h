#pragma once
// A laser piece: every ball that passes fires a beam along its row, its column or both. It stays for the
// rest of the turn and leaves the board when the turn ends.

#include "pieces/TriggerPiece.h"

namespace qv {
class Animator;
}

class ItemLaser : public TriggerPiece {
 public:
  /// The piece's animator, with a state "lazerCross" played on every pass.
  qv::Animator* anim = nullptr;
  /// Fires along its row.
  bool horizontal = false;
  /// Fires along its column.
  bool vertical = false;
  /// Fires along its row and its column.
  bool cross = false;

  /// Stays on the board for the rest of the turn once a ball has passed.
  ItemLaser() : TriggerPiece(true) {}

  /// Fires one beam along the laser's row.
  void LaserHorizontal();
  /// Fires one beam along the laser's column.
  void LaserVertical();

 protected:
  void ballEntered() override;
};
