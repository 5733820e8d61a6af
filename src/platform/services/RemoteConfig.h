#pragma once
// Remote configuration: keys registered by the caller (type, default, range for numbers), with values
// merged key by key from the defaults, a JSON file, the last good server values cached in the data dir,
// and the server's answer. A value of the wrong type or out of range is ignored with a log line and its
// key keeps its last good value. An engine system, so callers reach it with engine.system<RemoteConfig>().

#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/net/HttpClient.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace qv {

/// Where the values come from, merged in this order after the defaults.
struct RemoteConfigSources {
  std::filesystem::path file;         ///< a JSON object of values shipped with the app; empty: none
  std::filesystem::path cacheFile;    ///< where the last good server values are kept between runs; empty: not kept
  std::string url;                    ///< the server answering a JSON object of keys and values; empty: not asked
  HttpLimits limits = smallAnswer();  ///< bounds of the server request

  /// The default bounds: the HTTP client's, with an answer of at most 64 KiB.
  static HttpLimits smallAnswer() {
    HttpLimits limits;
    limits.maxBodyBytes = 64 * 1024;
    return limits;
  }
};

class RemoteConfig : public EngineSystem {
 public:
  /// Nothing is read until `start`; `http` must outlive the request (dropping either end is safe).
  RemoteConfig(HttpClient& http, RemoteConfigSources sources);

  /// Registers a key that takes only true or false.
  void addBool(std::string key, bool fallback);
  /// Registers a key that takes only integers in [min, max].
  void addInt(std::string key, int fallback, int min, int max);
  /// Registers a key that takes any number in [min, max].
  void addFloat(std::string key, float fallback, float min, float max);
  /// Registers a key that takes only strings.
  void addString(std::string key, std::string fallback);

  /// Applies the file and the cache now, then asks the server (whatever the network check says).
  /// Call once, after registering the keys.
  void start();

  /// The current value of a bool key; false for an unregistered key or another type (logged once).
  bool getBool(std::string_view key) const;
  /// The current value of an int key; 0 for an unregistered key or another type (logged once).
  int getInt(std::string_view key) const;
  /// The current value of a float key; 0 for an unregistered key or another type (logged once).
  float getFloat(std::string_view key) const;
  /// The current value of a string key; "" for an unregistered key or another type (logged once).
  std::string getString(std::string_view key) const;

  /// Raised on the main thread when the server's answer brought at least one good value.
  Event& updated() { return updated_; }
  /// Whether the server's answer is still awaited.
  bool fetching() const { return request_.pending(); }

 private:
  enum class Type { Bool, Int, Float, String };
  struct Key {
    Type type;
    nlohmann::json value;  // the current value, always of the key's type and in range
    double min = 0;
    double max = 0;
  };

  void add(std::string key, Type type, nlohmann::json fallback, double min, double max);
  // Applies the good values of `values` and returns how many; `keep` collects them when given.
  int apply(const nlohmann::json& values, std::string_view origin, nlohmann::json* keep);
  // Why `value` cannot be `key`'s value; empty when it can.
  static std::string rejection(const Key& key, const nlohmann::json& value);
  // The JSON object in `file` (at most `maxBytes`); null, with one log line naming `what` and the file, when
  // there is none.
  static nlohmann::json readObject(const std::filesystem::path& file, std::string_view what, bool missingIsNormal,
                                   std::size_t maxBytes);
  void onAnswer(HttpResponse&& response);
  void writeCache();
  const Key* find(std::string_view key, Type type) const;

  HttpClient& http_;
  RemoteConfigSources sources_;
  std::map<std::string, Key, std::less<>> keys_;
  nlohmann::json cached_ = nlohmann::json::object();     // the last good server values
  mutable std::set<std::string, std::less<>> reported_;  // keys already logged as misread
  HttpRequest request_;
  Event updated_;
};

}  // namespace qv
