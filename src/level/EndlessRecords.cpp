#include "level/EndlessRecords.h"

#include "game/DataString.h"
#include "platform/prefs/Preferences.h"

#include <algorithm>

namespace {

void raise(qv::Preferences& prefs, std::string_view key, int value) {
  if (prefs.getInt(key) < value) prefs.setInt(key, value);
}

}  // namespace

int EndlessRecords::BestTurns(const qv::Preferences& prefs) {
  return std::max(0, prefs.getInt(DataString::endlessBest));
}

int EndlessRecords::BestScore(const qv::Preferences& prefs) {
  return std::max(0, prefs.getInt(DataString::endlessBestScore));
}

int EndlessRecords::DailyBest(const qv::Preferences& prefs, std::string_view day) {
  return std::max(0, prefs.getInt(DailyKey(day)));
}

void EndlessRecords::RecordRun(qv::Preferences& prefs, int turns, int score) {
  raise(prefs, DataString::endlessBest, turns);
  raise(prefs, DataString::endlessBestScore, score);
}

void EndlessRecords::RecordDaily(qv::Preferences& prefs, std::string_view day, int turns) {
  raise(prefs, DailyKey(day), turns);
}

std::string EndlessRecords::DailyKey(std::string_view day) { return DataString::dailyBestPrefix + std::string(day); }

bool EndlessRecords::IsRecordKey(std::string_view key) {
  return key == DataString::endlessBest || key == DataString::endlessBestScore ||
         key.starts_with(DataString::dailyBestPrefix);
}
