#include "level/Progress.h"

#include "game/DataString.h"
#include "level/EndlessRecords.h"
#include "platform/prefs/Preferences.h"

#include <algorithm>

int Progress::unlockedLevel(const qv::Preferences& prefs) { return std::max(1, prefs.getInt(DataString::levelUnlock)); }

int Progress::bestStars(const qv::Preferences& prefs, int level) {
  return std::clamp(prefs.getInt(starsKey(level)), 0, 3);
}

void Progress::recordStars(qv::Preferences& prefs, int level, int stars) {
  if (bestStars(prefs, level) < stars) prefs.setInt(starsKey(level), stars);
}

int Progress::bestScore(const qv::Preferences& prefs, int level) { return std::max(0, prefs.getInt(scoreKey(level))); }

void Progress::recordScore(qv::Preferences& prefs, int level, int score) {
  if (bestScore(prefs, level) < score) prefs.setInt(scoreKey(level), score);
}

bool Progress::isProgressKey(std::string_view key) {
  return key == DataString::levelUnlock || key.starts_with(kScoreKeyPrefix) || EndlessRecords::isRecordKey(key) ||
         (!key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }));
}
