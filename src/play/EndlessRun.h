#pragma once
// An endless run in the game scene: the rows of the run's seed come in one a turn at the top, a cleared
// board just goes on, and the run ends at the danger line. The run is saved at each turn in keys of its own
// (endless play and the daily challenge each have theirs), so a quit or a kill resumes it; the level game's
// saved game is never touched. Like the other parts it works on GameControll's named fields.

#include <cstdint>
#include <string>

class GameControll;
namespace qv {
class UiLabel;
}

class EndlessRun {
 public:
  explicit EndlessRun(GameControll& game) : game_(game) {}

  /// Sets up the cell lists, the balls and the score: the saved run of the mode when `mayResume` and one
  /// may be resumed, else a fresh run (a live run left behind counts toward the bests first). Returns the
  /// launch point's x.
  float begin(bool mayResume);
  /// The run is open for play: it may be resumed from now on, it is saved, and its start is reported.
  void open();
  /// The board has advanced: the next turn, and the next row at the top once the board is ready for one.
  void nextTurn();
  /// Writes the run into its saved keys.
  void save();
  /// A block reached the danger line: the bests take the run's figures and it can no longer be resumed.
  void reachedDangerLine();
  /// A continue lifted the board: the run goes on and may be resumed again.
  void continued();
  /// The end-of-run panel opened: its end is reported once.
  void reportEnd();

  /// The turn being played, from 1.
  int turn() const { return turn_; }
  /// The run's seed.
  std::uint64_t seed() const { return seed_; }
  /// The mode's best in turns as this run began.
  int bestBefore() const { return bestBefore_; }
  /// The mode's best in turns now: endless play's, or today's challenge's.
  int best() const;
  /// The turn label's words: "TURN 12".
  std::string turnLabel() const;

 private:
  const char* slot() const;
  void beginFresh();
  bool resumeSaved(float& launchX);
  void appendRow();
  void recordBests();
  void showBest();
  /// The pause's retry question speaks of a new run, not of the level.
  void sayRetryStartsARun();

  GameControll& game_;
  std::uint64_t seed_ = 0;
  int turn_ = 1;
  int rows_ = 0;  // rows generated so far
  int bestBefore_ = 0;
  bool live_ = false;                 // begun and not yet at the danger line
  bool ended_ = false;                // its end has been reported
  qv::UiLabel* bestLabel_ = nullptr;  // the best under the score, found once at the first begin
};
