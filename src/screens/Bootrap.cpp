#include "screens/Bootrap.h"

#include "game/DataString.h"
#include "platform/assets/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/InstantAppCookie.h"
#include "services/Zev_AdManager2.h"

void Bootrap::onCreated() {
  engine().keepAcrossScenes(object());
  if (!Zev_AdManager2::IsInternetConnection()) return;
  qv::Preferences& prefs = engine().prefs();
  if (prefs.getInt(DataString::cookied) == 1) return;
  const qv::InstantAppCookie cookie(cookieFile());
  if (!cookie.found()) return;  // looked for again at the next start
  if (cookie.isPresent()) transferProgress(prefs);
  prefs.setInt(DataString::cookied, 1);
}

void Bootrap::transferProgress(qv::Preferences& prefs) {
  if (prefs.getInt(DataString::levelUnlock) < kTransferLevel) prefs.setInt(DataString::levelUnlock, kTransferLevel);
  if (prefs.getInt(DataString::playing) != 1) {
    prefs.setInt(DataString::levelPlaying, kTransferLevel);
    prefs.setInt(DataString::levelSave, kTransferLevel);
  }
}

std::filesystem::path Bootrap::cookieFile() const {
  const auto* settings = engine().system<qv::AppSettings>();
  const std::string path = settings ? settings->values().getString("instantAppCookiePath", "") : "";
  return path.empty() ? engine().config().dataDir / qv::InstantAppCookie::kDefaultFileName
                      : std::filesystem::path(path);
}
