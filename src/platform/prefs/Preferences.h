#pragma once
// A persistent key-value store of integers, floats and strings, kept in SQLite and cached in memory.
// Writes are collected during a frame and stored together by commit(), so a save of many keys lands
// whole or not at all.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

/// One stored value: an integer, a float or a string.
using PrefValue = std::variant<int, float, std::string>;

class Preferences {
 public:
  /// Opens the store at `file`, creating it when absent. A damaged or foreign file is moved aside and a
  /// fresh store is used; when no file can be written at all the store lives in memory for this run.
  explicit Preferences(std::filesystem::path file);
  /// Stores what is still pending, then closes the file.
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// The integer stored under `key`, or `fallback` when the key is absent or holds another type.
  int getInt(std::string_view key, int fallback = 0) const;
  /// The float stored under `key`, or `fallback` when the key is absent or holds another type.
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  /// The string stored under `key`, or `fallback` when the key is absent or holds another type.
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  /// True when `key` holds a value of any type.
  bool hasKey(std::string_view key) const;

  /// Sets `key` to an integer, replacing a value of any type; stored by the next commit.
  void setInt(std::string_view key, int value);
  /// Sets `key` to a float, replacing a value of any type; stored by the next commit.
  void setFloat(std::string_view key, float value);
  /// Sets `key` to a string, replacing a value of any type; stored by the next commit.
  void setString(std::string_view key, std::string_view value);
  /// Removes `key`; stored by the next commit.
  void deleteKey(std::string_view key);
  /// Removes every key; stored by the next commit.
  void deleteAll();

  /// Stores every write since the last commit in one transaction. Returns false, and keeps the writes
  /// for the next commit, when SQLite refuses them.
  bool commit();
  /// True while some write has not been stored yet.
  bool hasPendingWrites() const;
  /// False when the store could not be kept in a file and lives in memory only.
  bool isPersistent() const;
  /// The file the store was asked to live in.
  const std::filesystem::path& file() const;

  /// Calls `visit` for every key and its value, in key order.
  void forEach(const std::function<void(std::string_view key, const PrefValue& value)>& visit) const;
  /// Every key and its value as one JSON object.
  nlohmann::json toJson() const;

 private:
  struct Entry {
    std::optional<PrefValue> value;  // empty: deleted, kept until the deletion is stored
    bool dirty = false;
  };
  using Cache = std::map<std::string, Entry, std::less<>>;

  const PrefValue* find(std::string_view key) const;
  Entry& slot(std::string_view key);
  void markDirty(Cache::iterator entry);
  bool writePending(std::string& error);
  void finishCommit();

  void open();
  int openFile(std::string& reason);
  int checkSchema(std::string& reason);
  int prepareFile(std::string& reason);
  int prepareStatements(std::string& reason);
  int loadValues(std::string& reason);
  std::optional<std::filesystem::path> moveAside() const;
  void close();

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;

  Cache cache_;
  std::vector<Cache::iterator> dirty_;  // entries written since the last commit, each once
  bool eraseAllPending_ = false;
  int failedCommits_ = 0;  // consecutive failures, so a stuck disk logs once rather than every frame
};

}  // namespace qv
