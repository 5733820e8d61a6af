#pragma once
// The bests of endless play as the store holds them: the longest run, its best chained score, and the
// longest run of each day's challenge. Like progress, a best only ever rises.

#include <string>
#include <string_view>

namespace qv {
class Preferences;
}

class EndlessRecords {
 public:
  /// Most turns an endless run has lasted; 0 before the first.
  static int bestTurns(const qv::Preferences& prefs);
  /// Best chained score of an endless run.
  static int bestScore(const qv::Preferences& prefs);
  /// Most turns a run of the challenge of `day` ("YYYY-MM-DD") has lasted.
  static int dailyBest(const qv::Preferences& prefs, std::string_view day);
  /// Raises the endless bests to a finished run's figures where they beat them.
  static void recordRun(qv::Preferences& prefs, int turns, int score);
  /// Raises `day`'s challenge best to `turns` where it beats it.
  static void recordDaily(qv::Preferences& prefs, std::string_view day, int turns);
  /// The key of a day's challenge best.
  static std::string dailyKey(std::string_view day);
  /// True for the keys of endless bests, whose stored value only ever rises.
  static bool isRecordKey(std::string_view key);
};
