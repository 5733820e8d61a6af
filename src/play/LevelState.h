#pragma once
// The level in play as data. It knows which levels can be played and with how many balls, reads a level's
// text into the cell lists, and writes the play state into the saved game and reads it back. It touches no
// scene object; what it reads and writes are GameControll's named fields.

#include <cstdint>
#include <optional>
#include <string>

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

 private:
  GameControll& game_;
  std::string ballStarting_;  // the ball-count asset as read at scene start
};
