#pragma once
// One row of the level map: its buttons in screen order, numbered in a serpentine so that play runs left
// to right on even rows and right to left on odd ones, row 0 at the bottom.

#include "platform/core/Component.h"

#include <vector>

class SelectLevel;

class LevelRow : public qv::Component {
 public:
  /// Levels to a row, whatever number of buttons the row has.
  static constexpr int kLevelsPerRow = 5;

  /// The row's buttons from left to right.
  std::vector<SelectLevel*> selectLevel;

  /// The level button `k` (from the left) shows on row `r`.
  static int levelAt(int r, int k);
  /// Shows row `r` on the buttons.
  void refill(int r);
};
