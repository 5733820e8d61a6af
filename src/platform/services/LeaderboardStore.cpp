/*
 * Keeps a score table and a one-row sign-in record in SQLite. The constructor settles which
 * database serves the run: the given file, a fresh file after moving a bad one aside, or memory.
 * Later calls each prepare a statement on that one connection, and the statement pointer finalizes
 * it on every way out. Without a connection, prepare() yields null and the callers return an empty
 * or false result.
 */
#include "platform/services/LeaderboardStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/SqliteFile.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>

namespace qv {
namespace {

// This runs at every opening, so each statement must leave an existing board as it is.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS scores(name TEXT PRIMARY KEY NOT NULL, score INTEGER NOT NULL,"
    " reached INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS session(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

using StatementPtr = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

StatementPtr prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (db && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    log("leaderboard: ", sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  return {statement, sqlite3_finalize};
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// At most kMaxNameBytes, never splitting a UTF-8 sequence.
std::string_view cutName(std::string_view name) {
  if (name.size() <= LeaderboardStore::kMaxNameBytes) return name;
  // name[cut] is the first byte dropped. If a three-byte character fills bytes 63 to 65, name[64]
  // is a continuation byte, so the cut steps back to 63 and the whole character goes.
  std::size_t cut = LeaderboardStore::kMaxNameBytes;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

}  // namespace

LeaderboardStore::LeaderboardStore(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ignored;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ignored);
  std::string reason;
  const int rc = openFile(file_.string(), reason);
  if (rc == SQLITE_OK) {
    persistent_ = true;
    return;
  }
  // Saved because a second openFile() overwrites the reason, and the log should name the first
  // failure.
  std::string why = reason;
  // A busy or locked database is in use by another connection, not damaged, so its file must stay
  // where it is.
  if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED && std::filesystem::exists(file_, ignored)) {
    if (const auto aside = moveSqliteFileAside(file_)) {
      if (openFile(file_.string(), reason) == SQLITE_OK) {
        log("leaderboard: ", file_.string(), " is unusable (", why, "); moved it to ", aside->string(),
            " and started a fresh board");
        persistent_ = true;
        return;
      }
      why += "; moved it to " + aside->string() + " but cannot create a fresh one: " + reason;
    }
  }
  log("leaderboard: cannot use ", file_.string(), " (", why, "); keeping the board in memory for this run");
  // The flag for a persistent board stays false here. Should even this opening fail, db_ is null
  // and prepare() copes with that.
  openFile(":memory:", reason);
}

LeaderboardStore::~LeaderboardStore() { close(); }

// On failure the connection is closed and db_ is null again, so the constructor can call this
// repeatedly with another path.
int LeaderboardStore::openFile(const std::string& path, std::string& reason) {
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) {
    std::string verdict;
    // A sound database gives the single row "ok". Problem rows are joined to the verdict, so
    // anything else counts as corrupt.
    rc = sqlite3_exec(
        db_, "PRAGMA quick_check",
        [](void* out, int columns, char** values, char**) {
          if (columns > 0 && values[0]) *static_cast<std::string*>(out) += values[0];
          return 0;
        },
        &verdict, nullptr);
    if (rc == SQLITE_OK && verdict != "ok") rc = SQLITE_CORRUPT;
  }
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
  // A table of the same name but another shape shows up here.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "SELECT name, score, reached FROM scores LIMIT 0", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    // The message belongs to the connection, so it must be read before close(). A failed
    // quick_check is itself a successful query, hence the wording set by hand on the next line.
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (rc == SQLITE_CORRUPT) reason = "fails the integrity check";
    close();
  }
  return rc;
}

void LeaderboardStore::close() {
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

// True means the score was handled, even if the row stayed as it was because the new score is not
// higher.
bool LeaderboardStore::submit(std::string_view player, std::int64_t score) {
  if (player.empty()) {
    log("leaderboard: a score without a player name is ignored");
    return false;
  }
  // The "reached" number grows with each stored best and settles ties. If Ann has 50 at 1 and Bo
  // 50 at 2, another 50 from Ann changes nothing and she stays ahead; a 60 moves her to 3, and a
  // later 60 from Bo gets 4 and ranks below hers.
  StatementPtr upsert = prepare(db_,
                                "INSERT INTO scores(name, score, reached)"
                                " VALUES(?1, ?2, (SELECT COALESCE(MAX(reached), 0) + 1 FROM scores))"
                                " ON CONFLICT(name) DO UPDATE SET score = excluded.score, reached = excluded.reached"
                                " WHERE excluded.score > scores.score");
  if (!upsert) return false;
  bindText(upsert.get(), 1, cutName(player));
  sqlite3_bind_int64(upsert.get(), 2, score);
  if (sqlite3_step(upsert.get()) != SQLITE_DONE) {
    log("leaderboard: cannot store a score (", sqlite3_errmsg(db_), ")");
    return false;
  }
  return true;
}

std::vector<LeaderboardStore::Row> LeaderboardStore::top(int n) const {
  std::vector<Row> rows;
  StatementPtr query = prepare(db_, "SELECT name, score FROM scores ORDER BY score DESC, reached ASC LIMIT ?1");
  // SQLite reads a negative LIMIT as no limit, so such an n has to be stopped here.
  if (!query || n <= 0) return rows;
  sqlite3_bind_int(query.get(), 1, n);
  while (sqlite3_step(query.get()) == SQLITE_ROW) {
    // The text belongs to the statement and is lost at the next step, so the row takes a copy.
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
    rows.push_back({name ? name : "", sqlite3_column_int64(query.get(), 1)});
  }
  return rows;
}

std::string LeaderboardStore::signedInName() const {
  StatementPtr query = prepare(db_, "SELECT value FROM session WHERE key = 'lastSignedIn'");
  if (!query || sqlite3_step(query.get()) != SQLITE_ROW) return "";
  const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
  return name ? name : "";
}

// Being signed out is the absence of the row. The name is cut just as submit() cuts it, so it
// still matches the player's row in the scores.
void LeaderboardStore::setSignedInName(std::string_view name) {
  StatementPtr statement =
      name.empty() ? prepare(db_, "DELETE FROM session WHERE key = 'lastSignedIn'")
                   : prepare(db_, "INSERT INTO session(key, value) VALUES('lastSignedIn', ?1)"
                                  " ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!statement) return;
  if (!name.empty()) bindText(statement.get(), 1, cutName(name));
  if (sqlite3_step(statement.get()) != SQLITE_DONE) log("leaderboard: cannot remember the sign-in (", sqlite3_errmsg(db_), ")");
}

}  // namespace qv
