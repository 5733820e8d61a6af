#include "level/Progress.h"

#include "game/DataString.h"
#include "level/EndlessRecords.h"
#include "platform/prefs/Preferences.h"

#include <algorithm>

int Progress::UnlockedLevel(const qv::Preferences& prefs) { return std::max(1, prefs.getInt(DataString::levelUnlock)); }

int Progress::BestStars(const qv::Preferences& prefs, int level) {
  return std::clamp(prefs.getInt(StarsKey(level)), 0, 3);
}

void Progress::RecordStars(qv::Preferences& prefs, int level, int stars) {
  if (BestStars(prefs, level) < stars) prefs.setInt(StarsKey(level), stars);
}

bool Progress::IsProgressKey(std::string_view key) {
  return key == DataString::levelUnlock || EndlessRecords::IsRecordKey(key) ||
         (!key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }));
}
