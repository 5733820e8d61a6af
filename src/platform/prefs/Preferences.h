#pragma once
// A persistent key-value store of integers, floats and strings, kept in SQLite and cached in memory.
// Writes are collected during a frame and stored together by commit(), so a save of many keys lands
// whole or not at all.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

class StoreFile;

/// One stored value: an integer, a float or a string.
using PrefValue = std::variant<int, float, std::string>;

/// How a store opens.
struct PrefsOptions {
  /// Reads the file and never writes it: this run's writes stay in memory.
  bool readOnly = false;
  /// Keys whose integer only ever rises in the file: a lower write, from any instance, leaves the stored
  /// value, and a value stored with another type is read as the integer it holds (9.5 reads 9).
  std::function<bool(std::string_view key)> risingKey;
};

class Preferences {
 public:
  /// Opens the store at `file`, creating it when absent. Disk trouble never costs a value: a file that
  /// cannot be written is read into memory for this run, a damaged one is salvaged into a fresh file (see
  /// StoreFile). A row the store cannot read as its type is kept in the file's side table before
  /// anything may replace it.
  explicit Preferences(std::filesystem::path file, PrefsOptions options = {});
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
  /// False when this run's writes stay in memory: the file is read-only for it or could not be read.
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
  bool isRising(std::string_view key) const;
  bool writePending(std::string& error);
  void finishCommit();

  void open();
  int prepareStatements(std::string& reason);
  int loadValues(sqlite3* db, std::string& reason);
  void close();

  std::filesystem::path file_;
  PrefsOptions options_;
  std::unique_ptr<StoreFile> store_;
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
  bool committedSinceOpen_ = false;  // the last-good copy is refreshed at close only when something changed
  int failedCommits_ = 0;            // consecutive failures, so a stuck disk logs once rather than every frame
};

}  // namespace qv
