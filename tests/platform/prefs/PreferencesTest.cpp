#include "platform/prefs/Preferences.h"

#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace qv {
namespace {

using namespace std::string_literals;

// Collects log lines while alive.
class LogCapture {
 public:
  // `setLogSink` hands back the sink it replaces. `lines` is declared before `previous_`, so it
  // exists by the time the sink is installed. The sink holds `this`, so the object must stay where
  // it is.
  LogCapture() : previous_(setLogSink([this](std::string_view line) { lines.emplace_back(line); })) {}
  ~LogCapture() { setLogSink(std::move(previous_)); }
  std::vector<std::string> lines;

 private:
  LogSink previous_;
};

// A second connection to the store file, seeing only what was committed.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  /// First column of the first row of `sql`, as text ("" when there is none).
  std::string scalar(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW &&
        sqlite3_column_text(statement, 0))
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return result;
  }
  void exec(const char* sql) const { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db_ = nullptr;
};

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening for reading and writing keeps the existing bytes, so a piece in the middle can be
// overwritten. That mode fails for a file that does not exist, which the second open then creates.
void writeBytes(const std::filesystem::path& file, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(file, std::ios::binary | std::ios::out);
  out.seekp(at);
  out << bytes;
}

// The same seed gives the same bytes on each run, so a failing case can be repeated.
std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

void store(Preferences& prefs, const std::string& key, const PrefValue& value) {
  if (const int* number = std::get_if<int>(&value))
    prefs.setInt(key, *number);
  else if (const float* real = std::get_if<float>(&value))
    prefs.setFloat(key, *real);
  else
    prefs.setString(key, std::get<std::string>(value));
}

// What the store holds under `key`, read with the getter of the type of `like`.
PrefValue readLike(const Preferences& prefs, const std::string& key, const PrefValue& like) {
  // The indexes follow the order of the types in `PrefValue`. The fallbacks differ from the values
  // the reopening test stores, so a lost key cannot pass for a stored one.
  switch (like.index()) {
    case 0: return prefs.getInt(key, 7);
    case 1: return prefs.getFloat(key, 7.0f);
    default: return prefs.getString(key, "fallback");
  }
}

// Each test gets its own folder. `logs` starts listening before the test body opens a store, so
// messages from opening are caught as well.
class PreferencesTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir.path() / "prefs.sqlite3"; }
  test::TempDir dir;
  LogCapture logs;
};

TEST_F(PreferencesTest, ValuesSurviveReopening) {
  const std::string board(400, '7');
  const std::vector<std::pair<std::string, PrefValue>> table = {
      {"b", 6},
      {"negative", -2147483647 - 1},
      {"m", -1.25f},
      {"tiny", 1e-30f},
      {"h", board},
      {"empty", ""s},
      {"nul inside", "a\0b"s},
      {"x'); DROP TABLE prefs; --", "quoted 'value'"s},
      {"", 42},
  };
  {
    Preferences prefs(file());
    for (const auto& [key, value] : table) store(prefs, key, value);
    ASSERT_TRUE(prefs.commit());
  }
  Preferences reopened(file());
  for (const auto& [key, value] : table) EXPECT_EQ(readLike(reopened, key, value), value) << key;
  // The streamed message is evaluated only when the check fails, so `front()` is not called on an
  // empty vector.
  EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
}

TEST_F(PreferencesTest, AbsentKeysReadDefaultsOrTheFallback) {
  Preferences prefs(file());
  EXPECT_FALSE(prefs.hasKey("b"));
  EXPECT_EQ(prefs.getInt("b"), 0);
  EXPECT_EQ(prefs.getFloat("m"), 0.0f);
  EXPECT_EQ(prefs.getString("h"), "");
  EXPECT_EQ(prefs.getInt("b", 1), 1);
  EXPECT_EQ(prefs.getFloat("m", 2.5f), 2.5f);
  EXPECT_EQ(prefs.getString("h", "none"), "none");
}

// A value is read only as the type it was stored with: the string "3" is not turned into a number,
// nor the int 3 into a float.
TEST_F(PreferencesTest, ReadingAnotherTypeGivesTheFallback) {
  Preferences prefs(file());
  prefs.setInt("i", 3);
  prefs.setFloat("f", 0.5f);
  prefs.setString("s", "3");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  for (const Case& c : {Case{"i", 3, -1.0f, "-"}, Case{"f", -1, 0.5f, "-"}, Case{"s", -1, -1.0f, "3"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(prefs.hasKey(c.key));
    EXPECT_EQ(prefs.getInt(c.key, -1), c.asInt);
    EXPECT_EQ(prefs.getFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(prefs.getString(c.key, "-"), c.asString);
  }
  prefs.setString("i", "now a string");  // a set replaces a value of any type
  EXPECT_EQ(prefs.getInt("i", -1), -1);
  EXPECT_EQ(prefs.getString("i"), "now a string");
}

TEST_F(PreferencesTest, AFrameOfWritesIsReadableAtOnceAndStoredByOneCommit) {
  Preferences prefs(file());
  RawDb raw(file());
  for (int i = 0; i < 12; ++i) prefs.setInt(std::to_string(i), 100 + i);

  for (int i = 0; i < 12; ++i) EXPECT_EQ(prefs.getInt(std::to_string(i)), 100 + i);
  EXPECT_TRUE(prefs.hasPendingWrites());
  // "0" rather than "" shows that the table already exists and only its rows are waiting for the
  // commit.
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM prefs"), "0");

  EXPECT_TRUE(prefs.commit());
  EXPECT_FALSE(prefs.hasPendingWrites());
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM prefs"), "12");
  // The values are 100 to 111, and 0 + 1 + ... + 11 = 66.
  EXPECT_EQ(raw.scalar("SELECT sum(value) FROM prefs"), std::to_string(12 * 100 + 66));
  EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "wal") << "a kill-safe commit without a sync per frame";
}

// Covers deletes mixed with writes before one commit: the last call for a key decides what is
// stored.
TEST_F(PreferencesTest, DeletionsAreStored) {
  {
    Preferences prefs(file());
    for (const char* key : {"a", "b", "c"}) prefs.setInt(key, 1);
    ASSERT_TRUE(prefs.commit());
    prefs.deleteKey("a");
    EXPECT_FALSE(prefs.hasKey("a"));
    prefs.setInt("c", 2);
    prefs.deleteKey("c");  // a key written and deleted in the same frame
    prefs.deleteKey("never there");
    ASSERT_TRUE(prefs.commit());
  }
  {
    Preferences prefs(file());
    EXPECT_FALSE(prefs.hasKey("a"));
    EXPECT_TRUE(prefs.hasKey("b"));
    EXPECT_FALSE(prefs.hasKey("c"));
    prefs.deleteAll();
    prefs.setInt("after", 5);  // a write after the wipe in the same frame survives it
    EXPECT_FALSE(prefs.hasKey("b"));
    ASSERT_TRUE(prefs.commit());
  }
  Preferences prefs(file());
  EXPECT_EQ(prefs.toJson(), nlohmann::json({{"after", 5}}));
}

// A commit that fails must leave its writes pending and readable, so that a later call can store
// them without the caller setting them again.
TEST_F(PreferencesTest, AFailedCommitKeepsItsWritesForTheNextOne) {
  Preferences prefs(file());
  prefs.setInt("b", 4);
  RawDb other(file());
  // Takes SQLite's write lock at once rather than at the first write, so both commits below are
  // refused.
  other.exec("BEGIN IMMEDIATE");  // another writer holds the store

  EXPECT_FALSE(prefs.commit());
  EXPECT_FALSE(prefs.commit());
  ASSERT_EQ(logs.lines.size(), 1u) << "a stuck store logs once, not every frame";
  EXPECT_NE(logs.lines[0].find("database is locked"), std::string::npos) << logs.lines[0];
  EXPECT_TRUE(prefs.hasPendingWrites());
  EXPECT_EQ(prefs.getInt("b"), 4);

  other.exec("ROLLBACK");
  EXPECT_TRUE(prefs.commit());
  EXPECT_FALSE(prefs.hasPendingWrites());
  EXPECT_EQ(other.scalar("SELECT value FROM prefs WHERE key = 'b'"), "4");
}

TEST_F(PreferencesTest, ToJsonHoldsEveryKeyWithItsType) {
  Preferences prefs(file());
  prefs.setInt("b", 3);
  prefs.setFloat("m", 0.1f);
  prefs.setString("h", "1,2");
  prefs.setInt("gone", 1);
  prefs.deleteKey("gone");
  // The JSON library prints keys in sorted order, not in the order they were set. A plain widening
  // of 0.1f to double would print 0.10000000149011612, so this also checks that floats come out
  // short.
  EXPECT_EQ(prefs.toJson().dump(), R"({"b":3,"h":"1,2","m":0.1})");
}

struct DamagedStore {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  std::size_t keptKeys;  // what the salvage brings into the fresh store
};

// Makes a valid SQLite file whose tables do not fit the store. The connection closes on return,
// before the store opens the file.
void makeForeignDb(const std::filesystem::path& file, const char* schema) {
  RawDb db(file);
  db.exec(schema);
}

const DamagedStore kDamagedStores[] = {
    {"RandomBytes", [](const auto& file) { writeBytes(file, randomBytes(8192, 1)); }, 0},
    {"ForeignSchema", [](const auto& file) { makeForeignDb(file, "CREATE TABLE scores(id INTEGER, name TEXT)"); }, 0},
    {"PrefsTableWithOtherColumns",
     [](const auto& file) { makeForeignDb(file, "CREATE TABLE prefs(name TEXT, number INTEGER)"); }, 0},
    {"DamagedPage",
     [](const auto& file) {
       {
         Preferences prefs(file);
         for (int i = 0; i < 300; ++i) prefs.setString("key" + std::to_string(i), std::string(100, 'v'));
         prefs.commit();
       }
       writeBytes(file, randomBytes(4096, 2), 2 * 4096);
     },
     300},  // the rows on the damaged page come from the last-good copy
};

class DamagedStoreTest : public PreferencesTest, public ::testing::WithParamInterface<DamagedStore> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreHoldsWhatItStillGave) {
  GetParam().make(file());
  const std::string original = readBytes(file());
  const auto aside = dir.path() / "prefs.sqlite3.corrupt-1";
  {
    Preferences prefs(file());
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_EQ(logs.lines[0].find('\n'), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[0].find(file().string()), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[0].find(aside.string()), std::string::npos) << logs.lines[0];
    EXPECT_EQ(readBytes(aside), original);
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_EQ(prefs.toJson().size(), GetParam().keptKeys);
    prefs.setInt("b", 2);
    ASSERT_TRUE(prefs.commit());
  }
  logs.lines.clear();
  Preferences reopened(file());
  EXPECT_EQ(reopened.getInt("b"), 2);
  EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
}

INSTANTIATE_TEST_SUITE_P(Preferences, DamagedStoreTest, ::testing::ValuesIn(kDamagedStores),
                         [](const auto& tested) { return std::string(tested.param.name); });

// No file can be created below a path that is itself a file. The store must then say that it is
// not persistent, yet still accept writes and commits.
TEST_F(PreferencesTest, AnUnwritableLocationGivesAWorkingStoreInMemory) {
  dir.write("blocker", "a file where a folder should be");
  const auto unwritable = dir.path() / "blocker" / "prefs.sqlite3";
  Preferences prefs(unwritable);
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_NE(logs.lines[0].find(unwritable.string()), std::string::npos) << logs.lines[0];
  EXPECT_FALSE(prefs.isPersistent());
  prefs.setString("h", "1,2,3");
  EXPECT_TRUE(prefs.commit());
  EXPECT_FALSE(prefs.hasPendingWrites());
  EXPECT_EQ(prefs.getString("h"), "1,2,3");
}

// The child's side of the kill test: frame after frame, every key takes the frame number, then the frame
// commits and one byte on `report` says so.
[[noreturn]] void writeFramesForever(const std::filesystem::path& file, int report, int keyCount) {
  Preferences prefs(file);
  std::vector<std::string> keys;
  keys.reserve(static_cast<std::size_t>(keyCount));
  for (int k = 0; k < keyCount; ++k) keys.push_back("key" + std::to_string(k));
  for (int frame = 1;; ++frame) {
    for (const std::string& key : keys) prefs.setInt(key, frame);
    if (!prefs.commit()) _exit(2);
    if (write(report, "f", 1) != 1) _exit(3);
  }
}

// Each round forks a writer, lets it commit a random number of frames, kills it without warning
// and reopens its store. Two things must hold: each reported frame is still there, and all keys
// carry the same frame number.
TEST(PreferencesKillTest, AKilledProcessLeavesEachFrameWholeOrAbsent) {
  constexpr int kKeys = 200;
  std::mt19937 random(20240611);
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::TempDir dir;
    const auto file = dir.path() / "prefs.sqlite3";
    const int killAfterFrames = std::uniform_int_distribution<int>(1, 800)(random);
    const int spin = std::uniform_int_distribution<int>(0, 2'000'000)(random);

    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      // Does not return, so the child never runs on into the parent's checks.
      writeFramesForever(file, report[1], kKeys);
    }
    // With the parent's write end closed, `read` returns 0 once the child is gone. Otherwise the
    // loop below would wait forever for a writer that had died.
    close(report[1]);
    int committed = 0;
    char bytes[256];
    while (committed < killAfterFrames) {
      // One read can bring up to 256 reports, so `committed` may end above `killAfterFrames`.
      const ssize_t got = read(report[0], bytes, sizeof bytes);
      if (got <= 0) break;
      committed += static_cast<int>(got);
    }
    volatile int spun = 0;  // a busy wait that the optimiser keeps, so the kill lands mid-frame
    for (int i = 0; i < spin; ++i) spun = i;
    (void)spun;
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child has really ended, so that it no longer writes to the store or holds
    // its locks when the checks open it.
    waitpid(child, &status, 0);
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";
    ASSERT_GE(committed, killAfterFrames);

    // Checks the file's structure through a temporary connection, which closes before
    // `Preferences` opens the store.
    EXPECT_EQ(RawDb(file).scalar("PRAGMA integrity_check"), "ok");
    LogCapture logs;
    Preferences prefs(file);
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    const int frame = prefs.getInt("key0", -1);
    // The stored frame may be later than the last one counted, since the child can commit more
    // frames before the kill lands, but it must not be earlier.
    EXPECT_GE(frame, committed) << "a reported commit was lost";
    int torn = 0;
    // Each key that differs from "key0" adds one. A missing key reads as -1 and so counts as torn
    // too.
    for (int k = 0; k < kKeys; ++k) torn += prefs.getInt("key" + std::to_string(k), -1) != frame;
    EXPECT_EQ(torn, 0) << "keys not from frame " << frame;
  }
}

}  // namespace
}  // namespace qv
