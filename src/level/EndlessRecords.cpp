#include "level/EndlessRecords.h"

#include "game/DataString.h"
#include "platform/prefs/Preferences.h"

#include <algorithm>

namespace {

void raise(qv::Preferences& prefs, std::string_view key, int value) {
  if (prefs.getInt(key) < value) prefs.setInt(key, value);
}

}  // namespace

int EndlessRecords::bestTurns(const qv::Preferences& prefs) {
  return std::max(0, prefs.getInt(DataString::endlessBest));
}

int EndlessRecords::bestScore(const qv::Preferences& prefs) {
  return std::max(0, prefs.getInt(DataString::endlessBestScore));
}

int EndlessRecords::dailyBest(const qv::Preferences& prefs, std::string_view day) {
  return std::max(0, prefs.getInt(dailyKey(day)));
}

void EndlessRecords::recordRun(qv::Preferences& prefs, int turns, int score) {
  raise(prefs, DataString::endlessBest, turns);
  raise(prefs, DataString::endlessBestScore, score);
}

void EndlessRecords::recordDaily(qv::Preferences& prefs, std::string_view day, int turns) {
  raise(prefs, dailyKey(day), turns);
}

std::string EndlessRecords::dailyKey(std::string_view day) { return DataString::dailyBestPrefix + std::string(day); }

bool EndlessRecords::isRecordKey(std::string_view key) {
  return key == DataString::endlessBest || key == DataString::endlessBestScore ||
         key.starts_with(DataString::dailyBestPrefix);
}
