#include "platform/assets/Settings.h"

#include "platform/assets/JsonInteger.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"

#include <cmath>
#include <limits>

namespace qv {

Settings Settings::load(const std::filesystem::path& file) {
  const FileRead read = readFileBounded(file, kMaxBytes);
  if (!read) {
    log("settings '", file.string(), "': ", read.error, "; using the defaults");
    Settings none;
    none.file_ = file;
    return none;
  }
  return parse(read.bytes, file);
}

Settings Settings::parse(std::string_view text, const std::filesystem::path& origin) {
  Settings settings;
  settings.file_ = origin;
  // The last argument turns exceptions off: bad JSON gives a discarded value, tested next.
  nlohmann::json values = nlohmann::json::parse(text, nullptr, false);
  if (values.is_discarded()) {
    log("settings '", origin.string(), "': not valid JSON; using the defaults");
  } else if (!values.is_object()) {
    log("settings '", origin.string(), "': not a JSON object; using the defaults");
  } else {
    settings.values_ = std::move(values);
  }
  return settings;
}

// Null means either absent, which is silent, or of the wrong type, which is logged. The pointer
// leads into values_, so it must not outlive these settings.
const nlohmann::json* Settings::typed(std::string_view key, TypeTest test, const char* wanted) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return nullptr;
  if (!((*found).*test)()) {
    log("settings '", file_.string(), "': ", key, " is not ", wanted, "; using the default");
    return nullptr;
  }
  return &*found;
}

bool Settings::getBool(std::string_view key, bool fallback) const { return findBool(key).value_or(fallback); }

int Settings::getInt(std::string_view key, int fallback) const {
  // This test goes by how the number is written: 5 passes, while 5.0 is a floating-point value and
  // gives the fallback.
  const nlohmann::json* value = typed(key, &nlohmann::json::is_number_integer, "an integer");
  if (!value) return fallback;
  const std::optional<std::int64_t> number = jsonInteger(*value);
  // jsonInteger covers 64 bits, so the int range is checked here: 3000000000 is read correctly but
  // gives the fallback.
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
    log("settings '", file_.string(), "': ", key, " is out of range; using the default");
    return fallback;
  }
  return static_cast<int>(*number);
}

float Settings::getFloat(std::string_view key, float fallback) const {
  const nlohmann::json* value = typed(key, &nlohmann::json::is_number, "a number");
  if (!value) return fallback;
  const auto number = value->get<double>();
  // Written as a negated comparison so that a NaN, for which it is false, is refused too. A value
  // such as 1e39 fits a double but not a float, and gives the fallback.
  if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
    log("settings '", file_.string(), "': ", key, " is out of range; using the default");
    return fallback;
  }
  return static_cast<float>(number);
}

std::string Settings::getString(std::string_view key, std::string fallback) const {
  const nlohmann::json* value = typed(key, &nlohmann::json::is_string, "a string");
  return value ? value->get<std::string>() : std::move(fallback);
}

// Keeps a stored false apart from no usable value, a difference that getBool folds into its
// fallback.
std::optional<bool> Settings::findBool(std::string_view key) const {
  const nlohmann::json* value = typed(key, &nlohmann::json::is_boolean, "true or false");
  return value ? std::optional<bool>(value->get<bool>()) : std::nullopt;
}

bool Settings::contains(std::string_view key) const { return values_.contains(key); }

}  // namespace qv
