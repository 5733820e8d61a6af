#pragma once
// Score and stars. Each block a volley destroys earns 10 more than the one before; the stars come at 10
// points, at 70% of the level's maximum and at the maximum, and the star bar eases toward the score's share
// of the maximum. This part holds the numbers and shows them; GameControll names them (score, star, ...).

#include "platform/core/Routine.h"

#include <cstdint>

class GameControll;

class Score {
 public:
  explicit Score(GameControll& game) : game_(game) {}

  /// Credits a destroyed block: baseScore is added and grows by 10, and the stars follow.
  void creditBlock();
  /// Sets maxScore for levelPlaying: a fixed table for the first levels, from the block count after.
  void setMaximum();
  /// Shows the score, lights the stars it has earned and starts the star bar toward ratioScore.
  void showStars();
  /// Eases the star bar toward ratioScore, a step per frame.
  qv::Routine easeStarBar();
  /// Sets the star bar's fill at once.
  void setStarBarFill(float fill);
  /// The score that earns `stars` (1 to 3) on this level.
  std::int32_t threshold(int stars) const;
  /// Blocks the volley has broken so far: each raised baseScore by 10 from 10 at the launch.
  int chain() const;

  // Its state, named on the facade.
  /// The points the next destroyed block earns.
  std::int32_t baseScore = 10;
  /// The level's score so far.
  std::int32_t score = 0;
  /// The score of three stars.
  std::int32_t maxScore = 0;
  /// Stars earned so far, 0 to 3.
  std::int32_t star = 0;
  /// score / maxScore, where the star bar eases to.
  float ratioScore = 0;
  /// The bar's fill at the first star.
  float setFillAmountOneStar = 0;

 private:
  void showScore();

  GameControll& game_;
};
