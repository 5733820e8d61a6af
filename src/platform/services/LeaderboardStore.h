#pragma once
// The desktop leaderboard: each player's best score in a SQLite table of its own in the data dir, and the
// name last signed in, so a later run may sign in silently. The file opens as every store of the data dir
// does (StoreFile): disk trouble is met read-only, a damaged file is salvaged row by row.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace qv {

class StoreFile;

class LeaderboardStore {
 public:
  /// One ranked row.
  struct Row {
    std::string name;
    std::int64_t score = 0;
  };
  /// Names longer than this are cut.
  static constexpr std::size_t kMaxNameBytes = 64;
  /// The file's name in the data dir.
  static constexpr const char* kFileName = "leaderboard.sqlite3";

  /// Opens the board at `file`, creating it when absent.
  explicit LeaderboardStore(std::filesystem::path file);
  ~LeaderboardStore();
  LeaderboardStore(const LeaderboardStore&) = delete;
  LeaderboardStore& operator=(const LeaderboardStore&) = delete;

  /// Keeps `score` as `player`'s best unless a higher one is kept; false for an empty name or a failure.
  bool submit(std::string_view player, std::int64_t score);
  /// The best `n` rows, highest first; equal scores in the order they were reached.
  std::vector<Row> top(int n) const;
  /// Keeps `score` as `player`'s best on the board named `board`, a board beside the main one.
  bool submitTo(std::string_view board, std::string_view player, std::int64_t score);
  /// The best `n` rows of the board named `board`, highest first.
  std::vector<Row> topOf(std::string_view board, int n) const;
  /// The name last signed in, or "" when none is remembered.
  std::string signedInName() const;
  /// Remembers `name` as signed in; "" forgets it.
  void setSignedInName(std::string_view name);
  /// False when this run's scores stay in memory: the file is read-only for it or could not be read.
  bool isPersistent() const;

 private:
  std::unique_ptr<StoreFile> store_;
  sqlite3* db_ = nullptr;
};

}  // namespace qv
