// Progress as the store holds it, whatever type a damaged or hand-edited store gives it: read where it can
// be read, never written over by less.

#include "level/Progress.h"

#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Stores "b" as the SQL literal `value`, with the integer type tag the store gives it.
void storeRawUnlock(const fs::path& file, const std::string& value) {
  { qv::Preferences(file).setInt("b", 1); }
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  const std::string sql = "UPDATE prefs SET value = " + value + " WHERE key = 'b'";
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

std::string rawValue(const fs::path& file, const char* table) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* query = nullptr;
  const std::string sql = std::string("SELECT quote(value) FROM ") + table + " WHERE key = 'b'";
  sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr);
  std::string value =
      sqlite3_step(query) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(query, 0)) : "";
  sqlite3_finalize(query);
  sqlite3_close(db);
  return value;
}

qv::PrefsOptions progressRises() { return qv::PrefsOptions{false, Progress::isProgressKey}; }

struct StoredUnlock {
  const char* name;
  const char* sql;
  int reads;  // 0: nothing readable
};

class StoredUnlockTest : public ::testing::TestWithParam<StoredUnlock> {};

TEST_P(StoredUnlockTest, IsReadWhereItCanBeAndKeptBeforeAnythingReplacesIt) {
  const StoredUnlock& stored = GetParam();
  qv::test::TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite3";
  storeRawUnlock(file, stored.sql);
  const std::string original = rawValue(file, "prefs");
  {
    qv::Preferences prefs(file, progressRises());
    EXPECT_EQ(prefs.hasKey("b"), stored.reads != 0);
    EXPECT_EQ(Progress::unlockedLevel(prefs), std::max(1, stored.reads));
    prefs.setInt("b", 1);  // what the controller writes when it finds no "b"
    ASSERT_TRUE(prefs.commit());
  }
  EXPECT_EQ(rawValue(file, "prefs_unreadable"), original) << "the stored form is kept";
  qv::Preferences reopened(file, progressRises());
  EXPECT_EQ(Progress::unlockedLevel(reopened), std::max(1, stored.reads)) << "never written over by less";
}

INSTANTIATE_TEST_SUITE_P(Progress, StoredUnlockTest,
                         ::testing::Values(StoredUnlock{"real", "9.5", 9}, StoredUnlock{"text", "'12'", 12},
                                           StoredUnlock{"blob", "x'3132'", 12},
                                           StoredUnlock{"wide", "1099511627776", 2147483647},
                                           StoredUnlock{"null", "NULL", 0}, StoredUnlock{"word", "'abc'", 0}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(ProgressStore, TheGameStartsAtAnUnlockStoredAsARealAndKeepsIt) {
  qv::test::GameHarness h;
  h.writeBallCounts("3\n3\n3");
  for (int level = 1; level <= 3; ++level) h.writeLevel(level, qv::test::levelText({{40, {1, 5}}}, 81));
  storeRawUnlock(h.dataDir().path() / "prefs.sqlite3", "2.5");
  h.restart();
  h.startGame();
  h.restart();
  EXPECT_EQ(Progress::unlockedLevel(h.engine().prefs()), 2);
}

}  // namespace
