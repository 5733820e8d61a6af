#pragma once
// A SQLite store in the data dir that no disk trouble can throw away. Trouble (permissions, I/O errors,
// a full disk, a read-only folder) is retried and then met read-only: the rows are copied into memory
// and the file is left as it is. Only a file SQLite itself reports damaged is replaced, and only after
// every row it still yields, and every row of the last-good copy it lacks, is in the fresh file; the
// damaged one stays beside it. Whatever the path, the owner gets a connection holding its tables.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

namespace qv {

/// What a store holds: its tables, so that a salvage can copy them row by row.
struct StoreShape {
  struct Table {
    const char* name;
    const char* key;  ///< the column a backward scan orders by ("rowid" for a rowid table)
  };
  /// The log lines' prefix ("prefs").
  const char* name;
  /// Creates every table when absent.
  const char* schema;
  std::vector<Table> tables;
  /// Runs on an open file; fails when a table of the same name has another shape.
  const char* shapeCheck;
};

class StoreFile {
 public:
  enum class Mode {
    writable,  ///< the file itself
    readOnly,  ///< its rows (or the last-good copy's) in memory; nothing reaches the file
    memory,    ///< nothing could be read; an empty store in memory
  };
  /// Reads what the owner keeps of an open store; a failure (an SQLite code) is retried like an open's.
  using Loader = std::function<int(sqlite3* db, std::string& reason)>;

  /// Opens `file`, creating it when absent; `readOnly` leaves the file untouched even when it could be
  /// written. `load` runs on the connection before it is handed over.
  StoreFile(std::filesystem::path file, const StoreShape& shape, bool readOnly, const Loader& load);
  ~StoreFile();
  StoreFile(const StoreFile&) = delete;
  StoreFile& operator=(const StoreFile&) = delete;

  sqlite3* db() const { return db_; }
  Mode mode() const { return mode_; }
  /// Copies a writable store, as this connection sees it, to "<file>.last-good" in one step; done at
  /// open, and by the owner again before it closes.
  void keepLastGood() const;

 private:
  enum class Outcome { opened, damaged, trouble };

  Outcome openWritable(const Loader& load, std::string& reason);
  bool salvage(const Loader& load, std::string& reason);
  bool openInMemory(const std::vector<std::filesystem::path>& sources, const Loader& load, std::string& reason);
  std::filesystem::path sibling(const char* suffix) const;
  void close();

  std::filesystem::path file_;
  const StoreShape& shape_;
  sqlite3* db_ = nullptr;
  Mode mode_ = Mode::memory;
};

}  // namespace qv
