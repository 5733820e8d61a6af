#pragma once
// Progress as the store holds it: the unlocked level and each level's best stars, read so that values
// out of range (a damaged or hand-edited store) still give a level that can be started and 0 to 3 stars.

#include <string>
#include <string_view>

namespace qv {
class Preferences;
}

class Progress {
 public:
  /// The highest unlocked level; below 1 reads as 1.
  static int unlockedLevel(const qv::Preferences& prefs);
  /// The best stars of `level`; outside 0 to 3 reads as the nearest of them.
  static int bestStars(const qv::Preferences& prefs, int level);
  /// Raises the best stars of `level` to `stars` when they beat the record; a record never goes down.
  static void recordStars(qv::Preferences& prefs, int level, int stars);
  /// The key of a level's best stars: its number in decimal.
  static std::string starsKey(int level) { return std::to_string(level); }
  /// The best score of `level`; 0 before its first win.
  static int bestScore(const qv::Preferences& prefs, int level);
  /// Raises the best score of `level` to `score` when it beats the record; a record never goes down.
  static void recordScore(qv::Preferences& prefs, int level, int score);
  /// The key of a level's best score.
  static std::string scoreKey(int level) { return std::string(kScoreKeyPrefix) + std::to_string(level); }
  /// True for the keys of progress ("b", each level's stars and best score, the endless bests), whose stored
  /// value only ever rises.
  static bool isProgressKey(std::string_view key);

 private:
  static constexpr std::string_view kScoreKeyPrefix = "best_score_";
};
