// libFuzzer target: any bytes as the preferences store's file. Opening it never crashes, leaks or runs
// long; whatever it opens as, the progress it shows is still shown, at least as high, after the writes of a
// fresh controller and the next start, and a store that opened writable keeps what it stored.

#include "FuzzSupport.h"
#include "level/Progress.h"
#include "platform/prefs/Preferences.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A start from this file alone: no journal, copy or salvage left by an earlier input.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(qv::fuzz::scratch(), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  const auto file = qv::fuzz::scratchFile("prefs.sqlite3", qv::fuzz::textOf(data, size));
  const qv::PrefsOptions options{false, Progress::isProgressKey};

  int unlocked = 0;
  int stars = 0;
  bool kept = false;
  {
    qv::Preferences prefs(file, options);
    unlocked = Progress::unlockedLevel(prefs);
    stars = Progress::bestStars(prefs, 1);
    prefs.toJson();
    prefs.setInt("b", 1);  // what the controller writes when it finds no progress
    prefs.setInt(Progress::starsKey(1), 0);
    prefs.setString("h", "1,2");
    kept = prefs.commit() && prefs.isPersistent();
  }
  const qv::Preferences reopened(file, options);
  qv::fuzz::check(Progress::unlockedLevel(reopened) >= unlocked, "the unlocked level never goes down");
  qv::fuzz::check(Progress::bestStars(reopened, 1) >= stars, "a level's stars never go down");
  qv::fuzz::check(!kept || reopened.getString("h") == "1,2", "a writable store keeps what it stored");
  return 0;
}
