#include "platform/prefs/Preferences.h"

#include "platform/prefs/StoreFile.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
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

int prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string& reason, unsigned flags = 0) {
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

int failure(sqlite3* db, int rc, std::string& reason) {
  reason = sqlite3_errmsg(db);
  return rc;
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
  const int storage = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int(row, 1)) {
    case kIntType: {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (storage != SQLITE_INTEGER || value < std::numeric_limits<int>::min() ||
          value > std::numeric_limits<int>::max())
        return std::nullopt;
      return std::make_optional<PrefValue>(std::in_place_index<kIntType>, static_cast<int>(value));
    }
    case kFloatType:
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) return std::nullopt;
      return std::make_optional<PrefValue>(std::in_place_index<kFloatType>,
                                           static_cast<float>(sqlite3_column_double(row, 2)));
    case kStringType:
      if (storage != SQLITE_TEXT) return std::nullopt;
      return std::make_optional<PrefValue>(std::in_place_index<kStringType>, columnText(row, 2));
    default: return std::nullopt;
  }
}

// The integer a stored number, or text or bytes that spell one, comes closest to (9.5 reads 9, 2^40 the
// largest integer); nothing for NULL or words.
std::optional<int> readNumber(sqlite3_value* stored) {
  double number = 0.0;
  switch (sqlite3_value_type(stored)) {
    case SQLITE_INTEGER:
      return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_value_int64(stored), std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
    case SQLITE_FLOAT: number = sqlite3_value_double(stored); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const char*>(sqlite3_value_blob(stored));
      std::string_view text(bytes ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(stored)));
      while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
      if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return std::nullopt;
      break;
    }
    default: return std::nullopt;
  }
  if (std::isnan(number)) return std::nullopt;
  return static_cast<int>(std::clamp(std::trunc(number), static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

// readNumber for SQL, so the write guard reads a stored value as the load does.
void storedNumber(sqlite3_context* context, int, sqlite3_value** arguments) {
  if (const auto number = readNumber(arguments[0]))
    sqlite3_result_int(context, *number);
  else
    sqlite3_result_null(context);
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

const StoreShape kShape{
    "prefs",
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS prefs_unreadable(key TEXT PRIMARY KEY NOT NULL, type, value) WITHOUT ROWID",
    {{"prefs", "key"}, {"prefs_unreadable", "key"}},
    "SELECT key, type, value FROM prefs LIMIT 0",
};

}  // namespace

Preferences::Preferences(std::filesystem::path file, PrefsOptions options)
    : file_(std::move(file)), options_(std::move(options)) {
  try {
    open();
  } catch (const std::exception& error) {
    close();
    cache_.clear();
    log("prefs: could not open ", file_.string(), " (", error.what(), "); keeping preferences in memory for this run");
  }
}

Preferences::~Preferences() {
  try {
    commit();
    if (store_ && committedSinceOpen_) store_->keepLastGood();
  } catch (const std::exception& error) {
    log("prefs: could not store the last writes to ", file_.string(), " (", error.what(), ")");
  }
  close();
}

bool Preferences::isRising(std::string_view key) const { return options_.risingKey && options_.risingKey(key); }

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
  return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : std::string(fallback);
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
  if (db_ && !writePending(error)) {
    if (failedCommits_++ == 0)
      log("prefs: could not store ", dirty_.size(), " pending writes in ", file_.string(), " (", error,
          "); keeping them for the next commit");
    return false;
  }
  if (failedCommits_ > 0) {
    log("prefs: stored the pending writes in ", file_.string(), " after ", failedCommits_, " failed commits");
    failedCommits_ = 0;
  }
  finishCommit();
  return true;
}

bool Preferences::writePending(std::string& error) {
  // Progress reaches the disk with its commit, so a power cut cannot take it back; the rest waits for
  // the next sync.
  const bool progress = std::any_of(dirty_.begin(), dirty_.end(), [this](Cache::iterator entry) {
    return entry->second.value && isRising(entry->first);
  });
  // The level is set as the statement is compiled, so it is compiled each time.
  if (progress) sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  bool ok = run(begin_) && (!eraseAllPending_ || run(eraseAll_));
  for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
    const std::string& key = (*it)->first;
    const std::optional<PrefValue>& value = (*it)->second.value;
    sqlite3_stmt* statement = value ? upsert_ : erase_;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_int(statement, 4, isRising(key));
      sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
      if (const int* number = std::get_if<int>(&*value)) {
        sqlite3_bind_int(statement, 3, *number);
      } else if (const float* real = std::get_if<float>(&*value)) {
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
    error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) run(rollback_);
  }
  if (progress) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  return ok;
}

void Preferences::finishCommit() {
  committedSinceOpen_ = true;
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

bool Preferences::isPersistent() const { return db_ && store_ && store_->mode() == StoreFile::Mode::writable; }

const std::filesystem::path& Preferences::file() const { return file_; }

void Preferences::forEach(const std::function<void(std::string_view key, const PrefValue& value)>& visit) const {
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
  store_ = std::make_unique<StoreFile>(file_, kShape, options_.readOnly, [this](sqlite3* db, std::string& reason) {
    cache_.clear();
    return loadValues(db, reason);
  });
  db_ = store_->db();
  std::string reason;
  if (db_ && prepareStatements(reason) != SQLITE_OK) {
    log("prefs: cannot write ", file_.string(), " (", reason, "); keeping this run's writes in memory");
    close();
  }
}

int Preferences::prepareStatements(std::string& reason) {
  const unsigned keep = SQLITE_PREPARE_PERSISTENT;
  int rc = sqlite3_create_function_v2(db_, "stored_number", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      storedNumber, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) failure(db_, rc, reason);
  if (rc == SQLITE_OK) rc = prepare(db_, "BEGIN IMMEDIATE", &begin_, reason, keep);
  if (rc == SQLITE_OK) rc = prepare(db_, "COMMIT", &commit_, reason, keep);
  if (rc == SQLITE_OK) rc = prepare(db_, "ROLLBACK", &rollback_, reason, keep);
  // A rising key keeps a higher stored number, whoever writes: another instance with an older copy
  // cannot take progress back.
  if (rc == SQLITE_OK)
    rc = prepare(db_,
                 "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET"
                 " type = excluded.type, value = excluded.value WHERE NOT ?4"
                 " OR coalesce(stored_number(prefs.value) <= excluded.value, 1)",
                 &upsert_, reason, keep);
  if (rc == SQLITE_OK) rc = prepare(db_, "DELETE FROM prefs WHERE key = ?1", &erase_, reason, keep);
  if (rc == SQLITE_OK) rc = prepare(db_, "DELETE FROM prefs", &eraseAll_, reason, keep);
  return rc;
}

int Preferences::loadValues(sqlite3* db, std::string& reason) {
  Statement rows;
  if (const int rc = prepare(db, "SELECT key, type, value FROM prefs", &rows.handle, reason)) return rc;
  std::vector<std::string> keptAside;  // rows not read as they are stored, kept before a write replaces them
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(rows.handle)) == SQLITE_ROW) {
    std::string key(columnText(rows.handle, 0));
    std::optional<PrefValue> value = readValue(rows.handle);
    bool asStored = value.has_value();
    if (isRising(key) && !(value && value->index() == kIntType)) {
      asStored = false;
      value.reset();
      if (const auto number = readNumber(sqlite3_column_value(rows.handle, 2)))
        value.emplace(std::in_place_index<kIntType>, *number);
    }
    if (!asStored) keptAside.push_back(key);
    if (value) cache_.emplace(std::move(key), Entry{std::move(value), false});
  }
  if (rc != SQLITE_DONE) return failure(db, rc, reason);
  if (keptAside.empty()) return SQLITE_OK;
  Statement keep;
  if (const int prepared = prepare(db,
                                   "INSERT OR REPLACE INTO prefs_unreadable(key, type, value)"
                                   " SELECT key, type, value FROM prefs WHERE key = ?1",
                                   &keep.handle, reason))
    return prepared;
  for (const std::string& key : keptAside) {
    sqlite3_bind_text(keep.handle, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!run(keep.handle)) return failure(db, sqlite3_errcode(db), reason);
  }
  int unreadable = 0;
  for (const std::string& key : keptAside) unreadable += !hasKey(key);
  log("prefs: ", keptAside.size(), " entries of ", file_.string(), " do not hold what their type says (", unreadable,
      " unreadable); their stored form is kept in its prefs_unreadable table");
  return SQLITE_OK;
}

void Preferences::close() {
  for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  db_ = nullptr;
}

}  // namespace qv
