#include "platform/services/LeaderboardStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/StoreFile.h"

#include <sqlite3.h>

#include <memory>

namespace qv {
namespace {

const StoreShape kShape{
    "leaderboard",
    "CREATE TABLE IF NOT EXISTS scores(name TEXT PRIMARY KEY NOT NULL, score INTEGER NOT NULL,"
    " reached INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS session(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS board_scores(board TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL,"
    " reached INTEGER NOT NULL, PRIMARY KEY(board, name));",
    {{"scores", "rowid"}, {"session", "rowid"}, {"board_scores", "rowid"}},
    // A table of the same name but another shape shows up here.
    "SELECT name, score, reached FROM scores LIMIT 0",
};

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

LeaderboardStore::LeaderboardStore(std::filesystem::path file)
    : store_(std::make_unique<StoreFile>(std::move(file), kShape, false,
                                         [](sqlite3*, std::string&) { return SQLITE_OK; })),
      db_(store_->db()) {}

LeaderboardStore::~LeaderboardStore() { store_->keepLastGood(); }

bool LeaderboardStore::isPersistent() const { return store_->mode() == StoreFile::Mode::writable; }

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

bool LeaderboardStore::submitTo(std::string_view board, std::string_view player, std::int64_t score) {
  if (player.empty() || board.empty()) {
    log("leaderboard: a score without a board or a player name is ignored");
    return false;
  }
  StatementPtr upsert = prepare(db_,
                                "INSERT INTO board_scores(board, name, score, reached)"
                                " VALUES(?1, ?2, ?3, (SELECT COALESCE(MAX(reached), 0) + 1 FROM board_scores))"
                                " ON CONFLICT(board, name) DO UPDATE SET score = excluded.score,"
                                " reached = excluded.reached WHERE excluded.score > board_scores.score");
  if (!upsert) return false;
  bindText(upsert.get(), 1, board);
  bindText(upsert.get(), 2, cutName(player));
  sqlite3_bind_int64(upsert.get(), 3, score);
  if (sqlite3_step(upsert.get()) != SQLITE_DONE) {
    log("leaderboard: cannot store a score (", sqlite3_errmsg(db_), ")");
    return false;
  }
  return true;
}

std::vector<LeaderboardStore::Row> LeaderboardStore::topOf(std::string_view board, int n) const {
  std::vector<Row> rows;
  StatementPtr query =
      prepare(db_, "SELECT name, score FROM board_scores WHERE board = ?1 ORDER BY score DESC, reached ASC LIMIT ?2");
  if (!query || n <= 0) return rows;
  bindText(query.get(), 1, board);
  sqlite3_bind_int(query.get(), 2, n);
  while (sqlite3_step(query.get()) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
    rows.push_back({name ? name : "", sqlite3_column_int64(query.get(), 1)});
  }
  return rows;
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

void LeaderboardStore::setSignedInName(std::string_view name) {
  StatementPtr statement = name.empty() ? prepare(db_, "DELETE FROM session WHERE key = 'lastSignedIn'")
                                        : prepare(db_,
                                                  "INSERT INTO session(key, value) VALUES('lastSignedIn', ?1)"
                                                  " ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  if (!statement) return;
  if (!name.empty()) bindText(statement.get(), 1, cutName(name));
  if (sqlite3_step(statement.get()) != SQLITE_DONE)
    log("leaderboard: cannot remember the sign-in (", sqlite3_errmsg(db_), ")");
}

}  // namespace qv
