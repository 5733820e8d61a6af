#pragma once
// The play state that several parts of the game read and write: the level being played, its balls and
// cells, and the flags its panels and pieces share. It lives for the application run, across scene loads;
// the classes that own these names bind them here (`GameControll::totalBall` is `playState.totalBall`).

#include "game/PlayMode.h"

#include <cstdint>
#include <memory>
#include <vector>

/// A board's cell list (codes or values), shared between the controller and the pieces.
using CellList = std::shared_ptr<std::vector<std::int32_t>>;

struct PlayState {
  /// Balls of the level being played, extra balls included.
  std::int32_t totalBall = 0;
  /// The level being played (1-based).
  std::int32_t levelPlaying = 0;
  /// Each level's starting balls by level - 1, as the ball-count asset lists them.
  std::vector<std::int32_t> startBalls;
  /// Cell codes of the whole level, the board's window included.
  CellList keysDim = std::make_shared<std::vector<std::int32_t>>();
  /// Cell values of the whole level.
  CellList valuesDim = std::make_shared<std::vector<std::int32_t>>();
  /// Starts of play in this run; an answer asked for in one attempt tells a later one by it.
  std::uint32_t attempts = 0;
  /// The count shown beside the gathering point.
  int ballEndShow = 0;
  /// Sound on; not stored, so every run starts with sound.
  bool sound = true;
  /// The continue has been used in this level attempt.
  bool checkWatchedVideos = false;
  /// The end panel shows a win rather than a loss.
  bool win = false;
  /// The win of the level attempt being played has been reported.
  bool winReported = false;
  /// What the game scene's back key does (a gameBack status).
  int gameBackStatus = 0;
  /// What the game scene plays: the levels or an endless run.
  PlayMode mode;
};

/// The run's play state; a new run starts from a fresh one.
extern PlayState playState;
