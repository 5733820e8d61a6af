// libFuzzer target: any bytes as the settings file. Every getter answers with a value of its kind or its
// fallback, and the file read through the bounded reader gives what the text gives.

#include "platform/assets/Settings.h"
#include "FuzzSupport.h"

#include <cmath>

namespace {

constexpr const char* kKeys[] = {"videoReadySeconds", "fontPath", "reminders.enabled", "count", "", "a"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = qv::fuzz::textOf(data, size);
  const qv::Settings parsed = qv::Settings::parse(text, "fuzz.json");
  const qv::Settings loaded = qv::Settings::load(qv::fuzz::scratchFile("settings.json", text));
  for (const char* key : kKeys) {
    const float number = parsed.getFloat(key, 0.5f);
    qv::fuzz::check(std::isfinite(number), "a float setting is finite");
    qv::fuzz::check(parsed.getInt(key, 7) == loaded.getInt(key, 7), "the file reads as its text");
    qv::fuzz::check(parsed.getString(key, "x") == loaded.getString(key, "x"), "the file reads as its text");
    qv::fuzz::check(parsed.findBool(key) == loaded.findBool(key), "the file reads as its text");
    qv::fuzz::check(parsed.contains(key) == loaded.contains(key), "the file reads as its text");
  }
  return 0;
}
