#include "platform/prefs/StoreFile.h"

#include "platform/core/Log.h"
#include "platform/prefs/SqliteFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

namespace qv {
namespace {

// A passing fault (one failed read, a moment of a full disk) rarely lasts three opens in a row.
constexpr int kOpenAttempts = 3;

struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close_v2(db); }
};

struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

int failure(sqlite3* db, int rc, std::string& reason) {
  reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return rc;
}

int exec(sqlite3* db, const char* sql, std::string& reason) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? rc : failure(db, rc, reason);
}

// Runs `sql` and keeps the first column of its first row in `text` (empty when there is no row).
int firstText(sqlite3* db, const char* sql, std::string& text, std::string& reason) {
  Statement query;
  if (const int rc = sqlite3_prepare_v2(db, sql, -1, &query.handle, nullptr)) return failure(db, rc, reason);
  const int rc = sqlite3_step(query.handle);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failure(db, rc, reason);
  const auto* first = rc == SQLITE_ROW ? sqlite3_column_text(query.handle, 0) : nullptr;
  text = first ? reinterpret_cast<const char*>(first) : "";
  return SQLITE_OK;
}

// Damage is what SQLite finds in the bytes; everything else (permissions, I/O, space, locks) is trouble.
bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

int verify(sqlite3* db, const StoreShape& shape, std::string& reason) {
  std::string verdict;
  if (const int rc = firstText(db, "PRAGMA quick_check", verdict, reason)) return rc;
  if (verdict != "ok") {
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep the log to one line
    reason = "fails the integrity check: " + verdict;
    return SQLITE_CORRUPT;
  }
  std::string objects;
  if (const int rc = firstText(db, "SELECT count(*) FROM sqlite_master", objects, reason)) return rc;
  if (objects == "0") return SQLITE_OK;
  const int rc = exec(db, shape.shapeCheck, reason);
  if (rc != SQLITE_ERROR) return rc;
  reason = "not a " + std::string(shape.name) + " store: " + reason;
  return SQLITE_NOTADB;
}

// "file:" followed by the path with every byte a URI could read as syntax escaped.
std::string fileUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '.' || c == '-' || c == '_';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

// A read-only connection that has read the schema. A folder that forbids the journal's index file
// still lets the file be read whole as an immutable one.
int openForReading(const std::filesystem::path& file, Connection& source, std::string& reason) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    reason = "no such file";
    return SQLITE_CANTOPEN;
  }
  int rc = SQLITE_OK;
  for (const bool immutable : {false, true}) {
    sqlite3_close_v2(source.db);
    source.db = nullptr;
    const std::string name = immutable ? fileUri(file) + "?immutable=1" : file.string();
    rc = sqlite3_open_v2(name.c_str(), &source.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    std::string objects;
    if (rc == SQLITE_OK)
      rc = firstText(source.db, "SELECT count(*) FROM sqlite_master", objects, reason);
    else
      failure(source.db, rc, reason);
    if (rc == SQLITE_OK) return rc;
  }
  return rc;
}

// Copies every row of `table` that `from` still yields into `to`, keeping rows `to` has. A scan that
// meets damage goes on from the other end. True when a scan read the table to its end.
bool copyRows(sqlite3* from, sqlite3* to, const StoreShape::Table& table, int& copied) {
  for (const bool backward : {false, true}) {
    std::string sql = std::string("SELECT * FROM ") + table.name;
    if (backward) sql += std::string(" ORDER BY ") + table.key + " DESC";
    Statement rows;
    if (sqlite3_prepare_v2(from, sql.c_str(), -1, &rows.handle, nullptr) != SQLITE_OK) return false;
    const int columns = sqlite3_column_count(rows.handle);
    std::string insert = std::string("INSERT OR IGNORE INTO ") + table.name + " VALUES(?";
    for (int c = 1; c < columns; ++c) insert += ",?";
    insert += ")";
    Statement row;
    if (sqlite3_prepare_v2(to, insert.c_str(), -1, &row.handle, nullptr) != SQLITE_OK) return false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(rows.handle)) == SQLITE_ROW) {
      for (int c = 0; c < columns; ++c) sqlite3_bind_value(row.handle, c + 1, sqlite3_column_value(rows.handle, c));
      if (sqlite3_step(row.handle) == SQLITE_DONE) copied += sqlite3_changes(to);
      sqlite3_reset(row.handle);
    }
    if (rc == SQLITE_DONE) return true;
  }
  return false;
}

struct Filled {
  int fromFile = 0;
  int fromLastGood = 0;
  bool anySource = false;
};

// Fills `to` from `file`, and from `lastGood` for whatever `file` could not give whole. The newest
// readable row of a key wins; a row of the last-good copy only fills a gap, so a value that only rises
// never goes back to an older one.
Filled fill(sqlite3* to, const StoreShape& shape, const std::filesystem::path& file,
            const std::filesystem::path& lastGood) {
  Filled filled;
  bool whole = false;
  std::string ignored;
  if (Connection source; openForReading(file, source, ignored) == SQLITE_OK) {
    filled.anySource = true;
    whole = true;
    for (const auto& table : shape.tables) whole = copyRows(source.db, to, table, filled.fromFile) && whole;
  }
  if (whole) return filled;
  if (Connection source; openForReading(lastGood, source, ignored) == SQLITE_OK) {
    filled.anySource = true;
    for (const auto& table : shape.tables) copyRows(source.db, to, table, filled.fromLastGood);
  }
  return filled;
}

void removeWithJournal(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    std::filesystem::path side = file;
    side += suffix;
    std::filesystem::remove(side, ignored);
  }
}

}  // namespace

StoreFile::StoreFile(std::filesystem::path file, const StoreShape& shape, bool readOnly, const Loader& load)
    : file_(std::move(file)), shape_(shape) {
  std::string reason;
  if (!readOnly) {
    int damagedOpens = 0;
    for (int attempt = 1; attempt <= kOpenAttempts && damagedOpens < 2; ++attempt) {
      const Outcome outcome = openWritable(load, reason);
      if (outcome == Outcome::opened) {
        if (attempt > 1) log(shape_.name, ": opened ", file_.string(), " at attempt ", attempt, " (", reason, ")");
        keepLastGood();
        return;
      }
      if (outcome == Outcome::damaged) ++damagedOpens;
    }
    // Damage seen twice is in the bytes, not in a passing read.
    if (damagedOpens == 2 && salvage(load, reason)) return;
  }
  std::string memoryReason;
  if (!openInMemory({file_, sibling(".last-good")}, load, memoryReason)) {
    log(shape_.name, ": cannot open even an empty store in memory (", memoryReason, ")");
    return;
  }
  const std::string why = readOnly ? "another instance is using it" : reason;
  if (mode_ == Mode::readOnly)
    log(shape_.name, ": cannot write ", file_.string(), " (", why,
        "); its values are shown read-only and nothing of this run will be saved");
  else
    log(shape_.name, ": cannot use ", file_.string(), " (", why, "); keeping the store in memory for this run");
}

StoreFile::~StoreFile() { close(); }

std::filesystem::path StoreFile::sibling(const char* suffix) const {
  std::filesystem::path side = file_;
  side += suffix;
  return side;
}

StoreFile::Outcome StoreFile::openWritable(const Loader& load, std::string& reason) {
  std::error_code ignored;  // a folder that cannot be made shows up as SQLite's own open error
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);

  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) failure(db_, rc, reason);
  if (rc == SQLITE_OK) rc = verify(db_, shape_, reason);
  // WAL with synchronous=NORMAL: a commit appends its pages and a checksummed commit frame to the -wal
  // file, and those writes sit with the OS as soon as write() returns, so a killed process loses nothing
  // that was committed. On the next open SQLite replays frames only up to the last complete commit frame,
  // so a commit cut short leaves no trace. NORMAL syncs at checkpoints only, which keeps the end-of-frame
  // commit cheap; an owner syncs the commits a power cut must not take.
  std::string mode;
  if (rc == SQLITE_OK) rc = firstText(db_, "PRAGMA journal_mode=WAL", mode, reason);
  if (rc == SQLITE_OK && mode != "wal")
    log(shape_.name, ": ", file_.string(), " cannot use WAL, keeping journal mode ", mode);
  if (rc == SQLITE_OK) rc = exec(db_, "PRAGMA synchronous=NORMAL", reason);
  if (rc == SQLITE_OK) rc = exec(db_, shape_.schema, reason);
  if (rc == SQLITE_OK) rc = load(db_, reason);
  if (rc == SQLITE_OK) {
    mode_ = Mode::writable;
    return Outcome::opened;
  }
  close();
  return isDamage(rc) ? Outcome::damaged : Outcome::trouble;
}

bool StoreFile::salvage(const Loader& load, std::string& reason) {
  const auto fresh = sibling(".salvage");
  removeWithJournal(fresh);
  Filled filled;
  {
    Connection target;
    std::string ignored;
    bool built =
        sqlite3_open_v2(fresh.c_str(), &target.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        exec(target.db, shape_.schema, ignored) == SQLITE_OK && exec(target.db, "BEGIN", ignored) == SQLITE_OK;
    if (built) filled = fill(target.db, shape_, file_, sibling(".last-good"));
    built = built && exec(target.db, "COMMIT", ignored) == SQLITE_OK;
    if (!built) {
      removeWithJournal(fresh);
      return false;
    }
  }
  // The fresh file's COMMIT synced it (a new connection syncs fully), so it may take the damaged one's place.
  const auto aside = moveSqliteFileAside(file_);
  std::error_code error;
  if (aside) std::filesystem::rename(fresh, file_, error);
  if (!aside || error) {
    if (aside) std::filesystem::rename(*aside, file_, error);
    removeWithJournal(fresh);
    return false;
  }
  std::string freshReason;
  if (openWritable(load, freshReason) != Outcome::opened) return false;
  log(shape_.name, ": ", file_.string(), " is damaged (", reason, "); moved it to ", aside->string(),
      "; the fresh store holds the ", filled.fromFile, " rows it still gave and ", filled.fromLastGood,
      " from the last-good copy");
  keepLastGood();
  return true;
}

bool StoreFile::openInMemory(const std::vector<std::filesystem::path>& sources, const Loader& load,
                             std::string& reason) {
  close();
  int rc = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) failure(db_, rc, reason);
  if (rc == SQLITE_OK) rc = exec(db_, shape_.schema, reason);
  const Filled filled = rc == SQLITE_OK ? fill(db_, shape_, sources.at(0), sources.at(1)) : Filled{};
  if (rc == SQLITE_OK) rc = load(db_, reason);
  if (rc != SQLITE_OK) {
    close();
    return false;
  }
  mode_ = filled.anySource ? Mode::readOnly : Mode::memory;
  return true;
}

void StoreFile::keepLastGood() const {
  if (mode_ != Mode::writable) return;
  const auto copy = sibling(".last-good.tmp");
  removeWithJournal(copy);
  Statement vacuum;
  bool copied = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &vacuum.handle, nullptr) == SQLITE_OK;
  if (copied) {
    const std::string name = copy.string();
    sqlite3_bind_text(vacuum.handle, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    // The copy is synced as the store's own commits are (synchronous=NORMAL syncs a VACUUM INTO's file).
    copied = sqlite3_step(vacuum.handle) == SQLITE_DONE;
  }
  std::error_code error;
  if (copied) std::filesystem::rename(copy, sibling(".last-good"), error);
  if (!copied || error) {
    log(shape_.name, ": could not refresh the last-good copy of ", file_.string(), " (",
        copied ? error.message() : std::string(sqlite3_errmsg(db_)), "); the previous one stays");
    removeWithJournal(copy);
  }
}

void StoreFile::close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace qv
