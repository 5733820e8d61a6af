#pragma once
// Every preference key of the game: progress, the saved game, the endless bests and the once-only flags.

class DataString {
 public:
  /// Highest unlocked level.
  static constexpr const char* levelUnlock = "b";
  /// Score of the saved game.
  static constexpr const char* scorePlaying = "d";
  /// Level of the saved game.
  static constexpr const char* levelPlaying = "e";
  /// Ball count of the saved game, the remote bonus included.
  static constexpr const char* totalBallPlaying = "f";
  /// Maximum score of the saved game; worked out again on resume.
  static constexpr const char* maxScorePlaying = "g";
  /// Code line of the saved board.
  static constexpr const char* key = "h";
  /// Value line of the saved board.
  static constexpr const char* value = "i";
  /// 1 while the saved game may be resumed.
  static constexpr const char* playing = "j";
  /// Launch point x of the saved game.
  static constexpr const char* posXFirstBall = "m";
  /// Launch point y of the saved game.
  static constexpr const char* posYFirstBall = "n";
  /// Level of the saved game, for the resume test.
  static constexpr const char* levelSave = "o";
  /// 1 when the saved game's attempt has used its continue; absent in older saves, read as not used.
  static constexpr const char* continueUsed = "continue_used";
  /// Most turns an endless run has lasted; only ever rises.
  static constexpr const char* endlessBest = "endless_best";
  /// Best chained score of an endless run; only ever rises.
  static constexpr const char* endlessBestScore = "endless_best_score";
  /// Prefix of a day's challenge best ("daily_best_YYYY-MM-DD"), in turns; only ever rises.
  static constexpr const char* dailyBestPrefix = "daily_best_";
  /// 1 once the rating window has been offered.
  static constexpr const char* hasReviewed = "hasreviewedd";
  /// 1 once the instant app's progress has been taken over.
  static constexpr const char* cookied = "cookied";
  /// The piece cards already shown, one bit per piece kind.
  static constexpr const char* pieceCards = "pieceCards";
  /// Prefix of the saved endless run's keys ("endless_run_seed", ...).
  static constexpr const char* endlessRunPrefix = "endless_run_";
  /// Prefix of the saved daily run's keys ("daily_run_seed", ...).
  static constexpr const char* dailyRunPrefix = "daily_run_";
};
