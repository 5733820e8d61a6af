#include "platform/services/RemoteConfig.h"

#include "platform/assets/JsonInteger.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

#include <cmath>
#include <sstream>

namespace qv {
namespace {

constexpr std::size_t kLoggedValueLength = 60;

// A value as a log line may show it: JSON text, ASCII only, cut short.
std::string shown(const nlohmann::json& value) {
  // Escaping to ASCII means the cut below can't split a character, and the replace handler keeps
  // invalid UTF-8 from throwing.
  std::string text = value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
  if (text.size() > kLoggedValueLength) text = text.substr(0, kLoggedValueLength) + "...";
  return text;
}

std::string rangeText(double min, double max) {
  std::ostringstream out;
  out << min << " to " << max;
  return out.str();
}

}  // namespace

RemoteConfig::RemoteConfig(HttpClient& http, RemoteConfigSources sources) : http_(http), sources_(std::move(sources)) {}

void RemoteConfig::addBool(std::string key, bool fallback) { add(std::move(key), Type::Bool, fallback, 0, 0); }

void RemoteConfig::addInt(std::string key, int fallback, int min, int max) {
  add(std::move(key), Type::Int, fallback, min, max);
}

void RemoteConfig::addFloat(std::string key, float fallback, float min, float max) {
  add(std::move(key), Type::Float, fallback, min, max);
}

void RemoteConfig::addString(std::string key, std::string fallback) {
  add(std::move(key), Type::String, std::move(fallback), 0, 0);
}

// The fallback becomes the current value, with no check against the range. Registering a key again
// replaces its type, range and value.
void RemoteConfig::add(std::string key, Type type, nlohmann::json fallback, double min, double max) {
  keys_.insert_or_assign(std::move(key), Key{type, std::move(fallback), min, max});
}

void RemoteConfig::start() {
  if (!sources_.file.empty()) {
    const nlohmann::json values = readObject(sources_.file, "file", false, sources_.limits.maxBodyBytes);
    if (!values.is_null()) apply(values, sources_.file.string(), nullptr);
  }
  if (!sources_.cacheFile.empty()) {
    const nlohmann::json values = readObject(sources_.cacheFile, "cache", true, sources_.limits.maxBodyBytes);
    if (!values.is_null()) apply(values, sources_.cacheFile.string(), &cached_);
  }
  if (!sources_.url.empty()) {
    request_ = http_.get(
        sources_.url, [this](HttpResponse&& response) { onAnswer(std::move(response)); }, sources_.limits);
  }
}

nlohmann::json RemoteConfig::readObject(const std::filesystem::path& file, std::string_view what, bool missingIsNormal,
                                        std::size_t maxBytes) {
  const FileRead read = readFileBounded(file, maxBytes);
  if (!read) {
    if (!(missingIsNormal && read.failure == FileRead::Failure::missing))
      log("remote config ", what, " '", file.string(), "': ", read.error, "; ignored");
    return nullptr;
  }
  nlohmann::json values = nlohmann::json::parse(read.bytes, nullptr, false);
  if (values.is_discarded() || !values.is_object()) {
    log("remote config ", what, " '", file.string(),
        "': ", values.is_discarded() ? "not valid JSON" : "not a JSON object", "; ignored");
    return nullptr;
  }
  return values;
}

// Returns how many values were accepted, including those equal to the value already held.
int RemoteConfig::apply(const nlohmann::json& values, std::string_view origin, nlohmann::json* keep) {
  int applied = 0;
  for (const auto& [name, value] : values.items()) {
    const auto found = keys_.find(name);
    if (found == keys_.end()) {
      log("remote config '", origin, "': ", name, " is not a known key; ignored");
      continue;
    }
    if (const std::string why = rejection(found->second, value); !why.empty()) {
      log("remote config '", origin, "': ", name, " = ", shown(value), " ignored: ", why, "; keeping ",
          shown(found->second.value));
      continue;
    }
    found->second.value = value;
    if (keep) (*keep)[name] = value;
    ++applied;
  }
  return applied;
}

std::string RemoteConfig::rejection(const Key& key, const nlohmann::json& value) {
  switch (key.type) {
    case Type::Bool: return value.is_boolean() ? "" : "not true or false";
    case Type::String: return value.is_string() ? "" : "not a string";
    case Type::Int: {
      if (!value.is_number_integer()) return "not an integer";
      const std::optional<std::int64_t> number = jsonInteger(value);
      const bool inside = number && static_cast<double>(*number) >= key.min && static_cast<double>(*number) <= key.max;
      return inside ? "" : "outside " + rangeText(key.min, key.max);
    }
    case Type::Float: {
      if (!value.is_number()) return "not a number";
      const auto number = value.get<double>();
      const bool inside = std::isfinite(number) && number >= key.min && number <= key.max;
      return inside ? "" : "outside " + rangeText(key.min, key.max);
    }
  }
  return "of an unknown type";
}

void RemoteConfig::onAnswer(HttpResponse&& response) {
  const std::string& url = sources_.url;
  if (!response.ok) {
    logAs(response.failureKind(), "remote config '", url, "': ", response.error);
    return;
  }
  const nlohmann::json values = nlohmann::json::parse(response.body, nullptr, false);
  if (values.is_discarded() || !values.is_object()) {
    log("remote config '", url, "': the answer is ", values.is_discarded() ? "not valid JSON" : "not a JSON object",
        "; ignored");
    return;
  }
  if (apply(values, url, &cached_) == 0) return;
  writeCache();
  updated_.raise();
}

// Writes the merged values, not the raw answer, so rejected and unknown keys stay out of the file.
// A failure is logged and this run goes on with the values in memory.
void RemoteConfig::writeCache() {
  if (sources_.cacheFile.empty()) return;
  if (std::string error; !writeFileAtomically(sources_.cacheFile, cached_.dump(), error)) {
    log("remote config cache '", sources_.cacheFile.string(), "': cannot be written: ", error);
  }
}

const RemoteConfig::Key* RemoteConfig::find(std::string_view key, Type type) const {
  const auto found = keys_.find(key);
  if (found != keys_.end() && found->second.type == type) return &found->second;
  // Getters may be called often, so a misused key is logged once. The record is by name alone: a
  // key read as several wrong types still gives one line.
  if (reported_.find(key) == reported_.end()) {
    reported_.emplace(key);
    log("remote config: ", key, found == keys_.end() ? " is not a registered key" : " is read as the wrong type",
        "; using an empty value");
  }
  return nullptr;
}

// Converting needs no further check in the getters: find() matched the type, and both registration
// and apply() store only values of that type. A null result turns into false, zero or an empty
// string.
bool RemoteConfig::getBool(std::string_view key) const {
  const Key* found = find(key, Type::Bool);
  return found && found->value.get<bool>();
}

int RemoteConfig::getInt(std::string_view key) const {
  const Key* found = find(key, Type::Int);
  return found ? found->value.get<int>() : 0;
}

float RemoteConfig::getFloat(std::string_view key) const {
  const Key* found = find(key, Type::Float);
  return found ? found->value.get<float>() : 0.0f;
}

std::string RemoteConfig::getString(std::string_view key) const {
  const Key* found = find(key, Type::String);
  return found ? found->value.get<std::string>() : std::string();
}

}  // namespace qv
