#pragma once
// What one life of the game hands to the next across a quit or a kill: the progress it saw committed,
// and the board of the last turn boundary while a saved game was live, so the restart can be held to it.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace chaos {

/// One piece as the player sees it: where it stands in the board's window and what it is.
struct ShownPiece {
  int column = 0;
  int row = 0;                                          ///< window row, 0 at the bottom
  int code = 0;                                         ///< the cell code of its list index
  int value = 0;                                        ///< the number it shows; 0 for pieces without one
  auto operator<=>(const ShownPiece&) const = default;  // NOLINT(modernize-use-nullptr): clang-tidy 14 misreads it
};

/// The board at a turn boundary.
struct BoardPicture {
  int level = 0;
  int totalBall = 0;
  int launchX = 0;                 ///< launch point x in thousandths
  std::vector<ShownPiece> pieces;  ///< sorted
  bool operator==(const BoardPicture&) const = default;
  /// One line for a failure message.
  std::string describe() const;
};

struct Carry {
  std::int64_t frame = 0;             ///< frames played by the earlier lives of this run
  double seconds = 0;                 ///< unscaled seconds played by them
  int unlocked = 1;                   ///< the highest "b" seen committed
  std::vector<int> stars;             ///< the best stars seen committed, by level (index 0 unused)
  std::optional<BoardPicture> saved;  ///< the last boundary's board while "j" was set

  std::string serialize() const;
  /// The carry a serialized text holds; a default carry for a text that does not parse.
  static Carry parse(const std::string& text);
};

}  // namespace chaos
