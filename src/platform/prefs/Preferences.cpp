/*
 * Serves typed key-value settings from cache_ and stores changes in a SQLite table when commit()
 * is called. Opening checks the file, creates the table if needed, prepares the statements and
 * loads the readable rows; a file that proves unusable is moved aside and replaced once. Setters
 * and deletes change the cache and queue the entry in dirty_, and commit() writes the queue in one
 * transaction, clearing it after success. When no database can be opened, db_ stays null and the
 * same calls work on memory alone.
 */
#include "platform/prefs/Preferences.h"

#include "platform/prefs/SqliteFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"

namespace qv {
namespace {

// The type column holds the value's index in PrefValue: 0 integer, 1 float, 2 string.
constexpr int kIntType = 0;
// These numbers are stored in the files, so reordering the alternatives of PrefValue would make
// existing rows read as another type.
constexpr int kFloatType = 1;
constexpr int kStringType = 2;

// One-off statement for the open sequence; the per-frame statements live as long as the store.
struct Statement {
  sqlite3_stmt* handle = nullptr;
  // Finalizing a null handle does nothing, so an early return after a failed prepare needs no
  // special case.
  ~Statement() { sqlite3_finalize(handle); }
};

int prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string& reason,
            unsigned flags = 0) {
  const int rc = sqlite3_prepare_v3(db, sql, -1, flags, out, nullptr);
  if (rc != SQLITE_OK) reason = sqlite3_errmsg(db);
  return rc;
}

// The view points into memory owned by SQLite and ends with the next step, reset or finalize of
// the statement, so callers copy it before then. A NULL column gives an empty view.
std::string_view columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string_view();
}

// Runs `sql` and keeps the first column of its first row in `text` (empty when there is no row).
int firstText(sqlite3* db, const char* sql, std::string& text, std::string& reason) {
  Statement query;
  if (const int rc = prepare(db, sql, &query.handle, reason)) return rc;
  const int rc = sqlite3_step(query.handle);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(db);
    return rc;
  }
  // The assignment copies the text before `query` is finalized on return.
  text = rc == SQLITE_ROW ? columnText(query.handle, 0) : std::string_view();
  return SQLITE_OK;
}

// Steps a statement that returns no rows and makes it ready for the next use.
bool run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  // Without the reset the statement could not be run afresh with new bindings. Its return value is
  // ignored because it repeats the error the step already gave.
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

// The value of a stored row, or nothing when the row does not hold what its type says.
std::optional<PrefValue> readValue(sqlite3_stmt* row) {
  // Asked before the value is read, because reading it as another type may convert the column and
  // leave its reported type undefined.
  const int storage = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int(row, 1)) {
    case kIntType: {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      // Out-of-range integers are refused instead of being cut down: 3000000000 exceeds the int
      // maximum of 2147483647, so the row counts as unreadable.
      if (storage != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
          value > std::numeric_limits<int>::max())
        return std::nullopt;
      return std::make_optional<PrefValue>(std::in_place_index<kIntType>, static_cast<int>(value));
    }
    case kFloatType:
      // A whole number is accepted for a float, so a stored 3 loads as 3.0.
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
      return std::make_optional<PrefValue>(std::in_place_index<kFloatType>,
                                          static_cast<float>(sqlite3_column_double(row, 2)));
    case kStringType:
      if (storage != SQLITE_TEXT) return std::nullopt;
      return std::make_optional<PrefValue>(std::in_place_index<kStringType>, columnText(row, 2));
    default:
      return std::nullopt;
  }
}

// A float widened through its shortest decimal form, so a dump reads 0.1 rather than 0.100000001.
double shortestDouble(float value) {
  char text[32];
  // to_chars writes the fewest digits that read back as the same float, here "0.1" for 0.1f, and
  // adds no terminating zero, so written.ptr marks the end for the parse.
  const auto written = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  std::from_chars(text, written.ptr, widened);
  return widened;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  try {
    open();
  } catch (const std::exception& error) {
    // The exception may arrive halfway through loading, so the connection and the rows read so far
    // are both dropped; a null db_ then selects memory-only use.
    close();
    cache_.clear();
    log("prefs: could not open ", file_.string(), " (", error.what(),
        "); keeping preferences in memory for this run");
  }
}

Preferences::~Preferences() {
  // The commit needs the open connection and its prepared statements, so it must come before
  // close().
  commit();
  close();
}

// Null means the key is absent or its deletion still waits for a commit. The pointer refers into
// cache_ and does not outlast the entry's value.
const PrefValue* Preferences::find(std::string_view key) const {
  const auto it = cache_.find(key);
  return it == cache_.end() || !it->second.value ? nullptr : &*it->second.value;
}

int Preferences::getInt(std::string_view key, int fallback) const {
  const PrefValue* value = find(key);
  // A value of another type gives the fallback without conversion: a key set to the float 2.0 and
  // read as an int returns `fallback`.
  return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : fallback;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
  const PrefValue* value = find(key);
  return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : fallback;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
  const PrefValue* value = find(key);
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                                 : std::string(fallback);
}

bool Preferences::hasKey(std::string_view key) const { return find(key) != nullptr; }

// The lower bound serves both as the lookup and as the insertion hint. A new entry comes back
// without a value but already queued, and the caller must fill it at once, because a queued entry
// without a value means a delete to writePending().
Preferences::Entry& Preferences::slot(std::string_view key) {
  auto it = cache_.lower_bound(key);
  if (it == cache_.end() || it->first != key) it = cache_.emplace_hint(it, std::string(key), Entry{});
  markDirty(it);
  return it->second;
}

void Preferences::markDirty(Cache::iterator entry) {
  // The flag keeps an entry in dirty_ at most once, so ten sets of one key between commits cost a
  // single write of the last value. finishCommit() also relies on this, since it erases through
  // these iterators.
  if (entry->second.dirty) return;
  entry->second.dirty = true;
  dirty_.push_back(entry);
}

void Preferences::setInt(std::string_view key, int value) { slot(key).value = value; }

void Preferences::setFloat(std::string_view key, float value) { slot(key).value = value; }

void Preferences::setString(std::string_view key, std::string_view value) {
  Entry& entry = slot(key);
  // Reusing the stored string keeps a repeated save of the same keys free of allocations.
  if (entry.value && std::holds_alternative<std::string>(*entry.value))
    std::get<std::string>(*entry.value).assign(value);
  else
    entry.value = std::string(value);
}

void Preferences::deleteKey(std::string_view key) {
  const auto it = cache_.find(key);
  if (it == cache_.end() || !it->second.value) return;
  // The emptied entry stays in the cache as a marker, so that the next commit knows to delete the
  // row. Removing it here would leave the stored row to come back at the next start.
  it->second.value.reset();
  markDirty(it);
}

// dirty_ holds iterators into cache_, so the two are cleared together. Values set afterwards
// survive, because the commit empties the table before it writes the queue: set a, deleteAll, set
// b leaves just b.
void Preferences::deleteAll() {
  cache_.clear();
  dirty_.clear();
  eraseAllPending_ = true;
}

bool Preferences::commit() {
  if (dirty_.empty() && !eraseAllPending_) return true;
  std::string error;
  // Without a database this is skipped and the queue is settled as if stored, so commit() returns
  // true in memory-only use; isPersistent() tells the two apart.
  if (db_ && !writePending(error)) {
    // Just the first failure in a row is logged; the next success reports how many there were. The
    // queue and the erase flag stay untouched, so a later commit retries the whole set.
    if (failedCommits_++ == 0)
      log("prefs: could not store ", dirty_.size(), " pending writes in ", file_.string(), " (", error,
          "); keeping them for the next commit");
    return false;
  }
  if (failedCommits_ > 0) {
    log("prefs: stored the pending writes in ", file_.string(), " after ", failedCommits_,
        " failed commits");
    failedCommits_ = 0;
  }
  finishCommit();
  return true;
}

bool Preferences::writePending(std::string& error) {
  // `ok` carries the first failure through the rest of the method: once a statement fails, no
  // further row is written and COMMIT is not reached.
  bool ok = run(begin_) && (!eraseAllPending_ || run(eraseAll_));
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const std::string& key = (*it)->first;
    const std::optional<PrefValue>& value = (*it)->second.value;
    sqlite3_stmt* statement = value ? upsert_ : erase_;
    // SQLITE_STATIC makes SQLite use the string without copying it, which holds because the cache
    // entry is not changed before run() below. The upsert sets its three parameters anew for each
    // row, so nothing left from an earlier row is stored.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
      if (const int* number = std::get_if<int>(&*value)) {
        sqlite3_bind_int(statement, 3, *number);
      } else if (const float* real = std::get_if<float>(&*value)) {
        // Widening a float to double is exact, so the cast back in readValue() returns the same
        // float.
        sqlite3_bind_double(statement, 3, *real);
      } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    ok = run(statement);
  }
  ok = ok && run(commit_);
  if (!ok) {
    // Read before the rollback, whose own result would replace the message.
    error = sqlite3_errmsg(db_);
    // Autocommit is off while a transaction is open. It is on if BEGIN failed or SQLite already
    // rolled back by itself, and then there is nothing to undo.
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
  }
  return ok;
}

// Runs after a successful write: stored entries leave the queued state, and deleted ones, kept
// until now as markers, finally leave the cache.
void Preferences::finishCommit() {
  for (const auto entry : dirty_) {
    if (entry->second.value)
      entry->second.dirty = false;
    else
      cache_.erase(entry);
  }
  dirty_.clear();
  eraseAllPending_ = false;
}

bool Preferences::hasPendingWrites() const { return !dirty_.empty() || eraseAllPending_; }

bool Preferences::isPersistent() const { return db_ != nullptr; }

const std::filesystem::path& Preferences::file() const { return file_; }

void Preferences::forEach(
    const std::function<void(std::string_view key, const PrefValue& value)>& visit) const {
  // Entries waiting for their delete are skipped. `visit` runs inside the loop over cache_, so it
  // must not clear the store.
  for (const auto& [key, entry] : cache_)
    if (entry.value) visit(key, *entry.value);
}

nlohmann::json Preferences::toJson() const {
  nlohmann::json object = nlohmann::json::object();
  forEach([&object](std::string_view key, const PrefValue& value) {
    auto& slotJson = object[std::string(key)];
    // Floats are handled apart because the JSON library keeps them as double, and plain widening
    // would bring in the extra digits.
    if (const float* real = std::get_if<float>(&value))
      slotJson = shortestDouble(*real);
    else
      std::visit([&slotJson](const auto& plain) { slotJson = plain; }, value);
  });
  return object;
}

void Preferences::open() {
  std::string reason;
  const int rc = openFile(reason);
  if (rc == SQLITE_OK) return;

  std::error_code ignored;
  if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED || !std::filesystem::exists(file_, ignored)) {
    // Nothing damaged to move aside: the file is in use or its folder cannot hold one.
    log("prefs: cannot use ", file_.string(), " (", reason, "); keeping preferences in memory for this run");
    return;
  }
  // openFile() has closed the connection on failure, so the file is no longer held open here when
  // it is moved.
  const auto aside = moveAside();
  if (!aside) {
    log("prefs: ", file_.string(), " is unusable (", reason,
        ") and could not be moved aside; keeping preferences in memory for this run");
    return;
  }
  std::string freshReason;
  if (openFile(freshReason) == SQLITE_OK) {
    log("prefs: ", file_.string(), " is unusable (", reason, "); moved it to ", aside->string(),
        " and started a fresh store");
    return;
  }
  log("prefs: ", file_.string(), " is unusable (", reason, "); moved it to ", aside->string(),
      " but cannot create a fresh store (", freshReason, "); keeping preferences in memory for this run");
}

// The steps run in order and stop at the first failure. The schema is checked before prepareFile()
// because that one writes to the file, and a database belonging to something else should be
// recognised first.
int Preferences::openFile(std::string& reason) {
  std::error_code ignored;  // a folder that cannot be made shows up as SQLite's own open error
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);

  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite normally hands back a connection even when opening fails, and it holds the detailed
    // message; the handle is null if it could not be allocated.
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  } else {
    rc = checkSchema(reason);
  }
  if (rc == SQLITE_OK) rc = prepareFile(reason);
  if (rc == SQLITE_OK) rc = prepareStatements(reason);
  if (rc == SQLITE_OK) rc = loadValues(reason);
  if (rc != SQLITE_OK) {
    close();
    cache_.clear();
  }
  return rc;
}

int Preferences::checkSchema(std::string& reason) {
  std::string verdict;
  if (const int rc = firstText(db_, "PRAGMA quick_check", verdict, reason)) return rc;
  if (verdict != "ok") {
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep the log to one line
    reason = "fails the integrity check: " + verdict;
    return SQLITE_CORRUPT;
  }
  std::string objects;
  if (const int rc = firstText(db_, "SELECT count(*) FROM sqlite_master", objects, reason)) return rc;
  // A newly created file has no schema objects and is accepted; prepareFile() adds the table.
  if (objects == "0") return SQLITE_OK;
  std::string columns;
  // Lists the column names of the table in one string. If there is no such table the result is
  // NULL, read as empty text, and the comparison below rejects the file.
  const char* columnsSql = "SELECT group_concat(name, ' ') FROM pragma_table_info('prefs')";
  if (const int rc = firstText(db_, columnsSql, columns, reason)) return rc;
  if (columns != "key type value") {
    reason = "not a preferences store: foreign schema";
    return SQLITE_CORRUPT;
  }
  return SQLITE_OK;
}

int Preferences::prepareFile(std::string& reason) {
  // WAL with synchronous=NORMAL: a commit appends its pages and a checksummed commit frame to the -wal
  // file, and those writes sit with the OS as soon as write() returns, so a killed process loses nothing
  // that was committed. On the next open SQLite replays frames only up to the last complete commit frame,
  // so a commit cut short leaves no trace: a save of many keys is there whole or not at all. NORMAL skips
  // the fsync per commit (it syncs at checkpoints), which keeps the end-of-frame commit cheap; a power
  // cut may lose the latest commits, but never half of one.
  std::string mode;
  if (const int rc = firstText(db_, "PRAGMA journal_mode=WAL", mode, reason)) return rc;
  if (mode != "wal") log("prefs: ", file_.string(), " cannot use WAL, keeping journal mode ", mode);
  char* message = nullptr;
  const int rc = sqlite3_exec(db_,
                              "PRAGMA synchronous=NORMAL;"
                              "CREATE TABLE IF NOT EXISTS prefs("
                              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                              nullptr, nullptr, &message);
  // The message belongs to SQLite's allocator, so it is copied into `reason` before being freed.
  if (rc != SQLITE_OK) reason = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return rc;
}

int Preferences::prepareStatements(std::string& reason) {
  const unsigned keep = SQLITE_PREPARE_PERSISTENT;
  // IMMEDIATE takes the write lock at the start, so a database busy with another writer fails
  // here, before any row is touched. The statements below name the table, so prepareFile() must
  // have created it.
  int rc = prepare(db_, "BEGIN IMMEDIATE", &begin_, reason, keep);
  if (rc == SQLITE_OK) rc = prepare(db_, "COMMIT", &commit_, reason, keep);
  if (rc == SQLITE_OK) rc = prepare(db_, "ROLLBACK", &rollback_, reason, keep);
  if (rc == SQLITE_OK)
    rc = prepare(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", &upsert_, reason,
                 keep);
  if (rc == SQLITE_OK) rc = prepare(db_, "DELETE FROM prefs WHERE key = ?1", &erase_, reason, keep);
  if (rc == SQLITE_OK) rc = prepare(db_, "DELETE FROM prefs", &eraseAll_, reason, keep);
  return rc;
}

int Preferences::loadValues(std::string& reason) {
  Statement rows;
  if (const int rc = prepare(db_, "SELECT key, type, value FROM prefs", &rows.handle, reason)) return rc;
  int unreadable = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(rows.handle)) == SQLITE_ROW) {
    // Loaded entries start out not dirty, as they match the file. Unreadable rows are skipped but
    // stay in the table until their key is written again or the table is emptied.
    if (auto value = readValue(rows.handle))
      cache_.emplace(std::string(columnText(rows.handle, 0)), Entry{std::move(value), false});
    else
      ++unreadable;
  }
  // The loop also ends on an error; the rows already cached are then cleared by openFile().
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(db_);
    return rc;
  }
  if (unreadable > 0)
    log("prefs: ignored ", unreadable, " entries of ", file_.string(), " whose value does not match its type");
  return SQLITE_OK;
}

std::optional<std::filesystem::path> Preferences::moveAside() const { return moveSqliteFileAside(file_); }

void Preferences::close() {
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
    // Finalizing and closing null handles does nothing, and the pointers are nulled afterwards, so
    // close() can run after a partial open and again in the destructor.
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace qv
