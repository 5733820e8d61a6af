#pragma once
// The level in play as data. It knows which levels can be played and with how many balls, reads a level's
// text into the cell lists, and writes the play state into the saved game and reads it back. It touches no
// scene object. It holds the level's data; GameControll names it (valueData, keys, ...), and the other
// parts' state it saves it reads through the facade.

#include "game/PlayState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GameControll;
class SavedGame;

class LevelState {
 public:
  explicit LevelState(GameControll& game) : game_(game) {}

  /// Reads the ball-count asset into GameControll::startBalls.
  void readBallCounts();
  /// Why `level` cannot be played, or nothing when it can.
  std::optional<std::string> whyUnplayable(int level) const;
  /// The playable level nearest below `level` when `level` cannot be played (logged), else `level`; a level
  /// past the last ball count stands for the last one.
  int playableLevel(int level) const;
  /// The balls a fresh start of levelPlaying gets: its starting count and the remote bonus, never negative.
  std::int32_t freshBallCount() const;

  /// Reads the level text of levelPlaying into valueData and the cell lists.
  void readLevelText();
  /// Reads the saved game's two cell lines into valueData and the cell lists.
  void readSavedCells();
  /// Parses valueData's code line into keys, counts its blocks and shares the list as keysDim.
  void readKeys();
  /// Parses valueData's value line into values and shares the list as valuesDim.
  void readValues();
  /// Sets checkKey: whether keysDim still holds a block.
  void lookForBlocks();

  /// Raises the unlocked level past levelPlaying and drops the saved game.
  void creditWin();
  /// Writes the play state and the board's remaining rows into the saved game.
  void save();
  /// The saved game in the store, checked against the levels as they ship.
  SavedGame readSaved() const;

  // Its state, named on the facade.
  /// The level's two text lines: codes, then values.
  std::vector<std::string> valueData = std::vector<std::string>(2);
  /// The cell codes as read, shared as keysDim.
  CellList keys = std::make_shared<std::vector<std::int32_t>>();
  /// The cell values as read, shared as valuesDim.
  CellList values = std::make_shared<std::vector<std::int32_t>>();
  /// Blocks in the cell list as read.
  std::int32_t totalBricks = 0;
  /// keysDim held a block at the last look.
  bool checkKey = false;
  /// The saved code line, as last written.
  std::string strKey;
  /// The saved value line, as last written.
  std::string strValue;

 private:
  GameControll& game_;
  std::string ballStarting_;  // the ball-count asset as read at scene start
};
