#pragma once
// The stretch of the map's path that belongs to one row: dots between neighbouring buttons and the turn up
// to the next row, on the right after an even row and on the left after an odd one. A stretch shines once
// the level it leads to is open, and is hidden when that level does not exist.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>
#include <vector>

namespace qv {
class UiImage;
}

class RowPath : public qv::Component {
 public:
  /// Dots between the buttons of columns c and c + 1, from the left.
  std::array<std::vector<qv::UiImage*>, 4> gaps;
  /// Dots of the turn to the next row: on the left side, then on the right side.
  std::array<std::vector<qv::UiImage*>, 2> turns;
  /// Colour of a stretch leading to an open level.
  qv::Color lit{1, 1, 1, 1};
  /// Colour of a stretch leading to a locked level.
  qv::Color unlit{1, 1, 1, 0.35f};

  /// Shows the stretch of row `r` with levels up to `levelUnlock` open, of `levelCount` levels.
  void show(int r, int levelUnlock, int levelCount);

 private:
  void showStretch(const std::vector<qv::UiImage*>& dots, bool shown, int towards, int levelUnlock);
};
