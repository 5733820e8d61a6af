#pragma once
// How many levels the game ships: the lines of the ball-count asset that have a level text, counted from
// level 1 up to the first that has none.

namespace qv {
class TextAssets;
}

class ShippedLevels {
 public:
  /// The number of levels 1, 2, … that have both a ball count and a level text.
  static int count(const qv::TextAssets& assets);
};
