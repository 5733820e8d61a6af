#pragma once
// The settings file: one JSON object of service identifiers, server addresses and stand-in timings.
// Every getter has a fallback, so a missing file, a missing key or a value of the wrong type never stops a run.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class Settings {
 public:
  /// The largest settings file read; a real one is a few hundred bytes.
  static constexpr std::size_t kMaxBytes = 256 * 1024;

  /// No values: every getter gives its fallback.
  Settings() = default;
  /// Reads `file`; a missing, unreadable or oversized file, bad JSON or a non-object gives no values and one
  /// log line.
  static Settings load(const std::filesystem::path& file);
  /// Parses `text` as if read from `origin` (named in log lines).
  static Settings parse(std::string_view text, const std::filesystem::path& origin);

  /// The value of `key` when it is true or false, else `fallback`.
  bool getBool(std::string_view key, bool fallback) const;
  /// The value of `key` when it is an integer that fits an int, else `fallback`.
  int getInt(std::string_view key, int fallback) const;
  /// The value of `key` when it is a number, else `fallback`.
  float getFloat(std::string_view key, float fallback) const;
  /// The value of `key` when it is a string, else `fallback`.
  std::string getString(std::string_view key, std::string fallback) const;
  /// The value of `key` when it is true or false; nothing when absent or of another type.
  std::optional<bool> findBool(std::string_view key) const;
  /// Whether the file has `key`, whatever its value.
  bool contains(std::string_view key) const;
  /// The file these settings came from; empty for none.
  const std::filesystem::path& file() const { return file_; }

 private:
  using TypeTest = bool (nlohmann::json::*)() const noexcept;
  // The value of `key` when it passes `test`; a present value that fails it is logged as not `wanted`.
  const nlohmann::json* typed(std::string_view key, TypeTest test, const char* wanted) const;

  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace qv
