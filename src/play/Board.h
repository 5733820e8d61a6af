#pragma once
// The board's cells: the 81 window slots, the pieces placed on them from the level's cell list (the first 81
// cells at a start, a row at the top after each advance), and the test whether any block is left. It holds
// the board's state; GameControll names it (posSpawnItem, loaded, ...).

#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace qv {
class Collider;
}

class GameControll;
class LevelState;

class Board {
 public:
  Board(GameControll& game, LevelState& level) : game_(game), level_(level) {}

  /// Computes posSpawnItem from Xstart, Ystart and the gaps.
  void placeSlots();
  /// Places the list's first 81 cells on the window slots.
  void fillWindow();
  /// Places the next nine list cells on the top window row when that row belongs there (row slAdvance + 8);
  /// returns how many it placed.
  int bringInTopRow();
  /// Whether the top window row is free for the next list row: the rows a continue lifted out come down first.
  static bool topRowFree(std::int32_t loaded, std::int32_t slAdvance);
  /// Whether no block is left on the board or in the cell list; the board's blocks are left in `hits`.
  bool cleared();

  // Its state, named on the facade.
  /// The 81 window slots' world positions.
  std::vector<qv::Vec2> posSpawnItem;
  /// Cells of the list brought onto the board.
  std::int32_t loaded = 0;
  /// Advances this level, less four per continue lift.
  std::int32_t slAdvance = 0;
  /// One board step, down for an advance.
  qv::Vec2 vectorUnit;
  /// The blocks the last cleared test found.
  std::vector<qv::Collider*> hits;

 private:
  void placeCell(int listIndex, int slot);

  GameControll& game_;
  LevelState& level_;
};
