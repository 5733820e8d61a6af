// Disk trouble, damage and a second instance against the preferences store: nothing that was stored is
// lost, nothing readable is thrown away, a value that only rises never goes down.

#include "platform/core/Engine.h"
#include "platform/prefs/Preferences.h"
#include "support/FaultVfs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

namespace fs = std::filesystem;

bool rising(std::string_view key) { return key == "b" || key == "7"; }

PrefsOptions risingOptions() { return PrefsOptions{false, rising}; }

// What a player has stored: progress and a saved board.
void storeProgress(const fs::path& file) {
  Preferences prefs(file, risingOptions());
  prefs.setInt("b", 20);
  prefs.setInt("7", 3);
  prefs.setString("h", "1,2,0");
  ASSERT_TRUE(prefs.commit());
}

void expectProgress(const Preferences& prefs) {
  EXPECT_EQ(prefs.getInt("b"), 20);
  EXPECT_EQ(prefs.getInt("7"), 3);
  EXPECT_EQ(prefs.getString("h"), "1,2,0");
}

bool anythingMovedAside(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
  return false;
}

struct Trouble {
  const char* name;
  unsigned nthKinds;  // one failure of the first operation of these kinds
  unsigned allKinds;  // every operation of these kinds fails
  int code;
  bool valuesShown;  // the values can still be read while the trouble lasts
};

class StoreTroubleTest : public ::testing::TestWithParam<Trouble> {
 protected:
  fs::path file() const { return dir.path() / "prefs.sqlite3"; }
  test::TempDir dir;
};

TEST_P(StoreTroubleTest, LeavesTheFileAsItWasAndShowsWhatItCan) {
  const Trouble& trouble = GetParam();
  storeProgress(file());
  test::FaultVfs vfs;
  vfs.watch(dir.path());
  if (trouble.nthKinds) vfs.failNth(trouble.nthKinds, 1);
  if (trouble.allKinds) vfs.failAll(trouble.allKinds, trouble.code);
  {
    test::LogCapture logs;
    Preferences prefs(file(), risingOptions());
    EXPECT_GT(vfs.fired(), 0) << "the trouble never happened";
    if (trouble.valuesShown) expectProgress(prefs);
    prefs.setInt("b", 21);  // kept for the next commit, or in memory for the run
    prefs.commit();
    EXPECT_LE(logs.lines().size(), 3u);
  }
  vfs.clearFaults();
  EXPECT_FALSE(anythingMovedAside(dir.path()));
  Preferences clean(file(), risingOptions());
  EXPECT_TRUE(clean.isPersistent());
  EXPECT_GE(clean.getInt("b"), 20);
  EXPECT_EQ(clean.getInt("7"), 3);
  EXPECT_EQ(clean.getString("h"), "1,2,0");
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreTroubleTest,
    ::testing::Values(Trouble{"fullDisk", 0, test::FaultVfs::write | test::FaultVfs::shmMap | test::FaultVfs::create,
                              SQLITE_FULL, true},
                      Trouble{"oneReadError", test::FaultVfs::read, 0, SQLITE_OK, true},
                      Trouble{"oneSyncError", test::FaultVfs::sync, 0, SQLITE_OK, true},
                      Trouble{"indexCannotBeMapped", 0, test::FaultVfs::shmMap, SQLITE_IOERR_SHMMAP, true},
                      Trouble{"everyReadFails", 0, test::FaultVfs::read, SQLITE_IOERR_READ, false}),
    [](const auto& each) { return std::string(each.param.name); });

class StoreDamageTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir.path() / "prefs.sqlite3"; }
  // 300 keys in a file of several pages, with no last-good copy to lean on.
  void storeManyKeys(int keep) {
    {
      Preferences prefs(file());
      for (int i = 0; i < 300; ++i) prefs.setString("key" + std::to_string(1000 + i), std::string(100, 'v'));
      ASSERT_TRUE(prefs.commit());
      for (int i = keep; i < 300; ++i) prefs.deleteKey("key" + std::to_string(1000 + i));
      ASSERT_TRUE(prefs.commit());
    }
    fs::remove(dir.path() / "prefs.sqlite3.last-good");
  }
  void patch(std::streamoff at, const std::string& bytes) {
    std::fstream out(file(), std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(at);
    out << bytes;
  }
  test::TempDir dir;
  test::LogCapture logs;
};

TEST_F(StoreDamageTest, AWrongFreePageCountCostsNothing) {
  storeManyKeys(100);                             // the deleted rows leave free pages behind
  patch(36, std::string("\x00\x00\x00\x63", 4));  // the header's count of free pages
  {
    Preferences prefs(file());
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_EQ(prefs.toJson().size(), 100u);
    EXPECT_TRUE(logs.contains("the fresh store holds the 100 rows")) << logs.lines().front();
  }
  EXPECT_TRUE(fs::exists(dir.path() / "prefs.sqlite3.corrupt-1")) << "the damaged file stays for inspection";
  Preferences again(file());
  EXPECT_EQ(again.toJson().size(), 100u);
}

TEST_F(StoreDamageTest, ADamagedPageCostsOnlyTheRowsOnIt) {
  storeManyKeys(300);
  patch(3 * 4096, std::string(4096, '\x5a'));
  Preferences prefs(file());
  const nlohmann::json kept = prefs.toJson();
  EXPECT_GT(kept.size(), 200u) << "the rows on both sides of the page are kept";
  EXPECT_LT(kept.size(), 300u);
  for (const auto& item : kept.items()) EXPECT_EQ(item.value(), std::string(100, 'v')) << item.key();
}

TEST_F(StoreDamageTest, AnUnreadableFileFallsBackToTheLastGoodCopy) {
  storeProgress(file());
  patch(0, std::string(100, '\x5a'));  // the header, and with it every page, is lost
  Preferences prefs(file(), risingOptions());
  expectProgress(prefs);
}

TEST(StoreInstances, AnInstanceWithAnOlderCopyCannotLowerProgress) {
  test::TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite3";
  Preferences first(file, risingOptions());
  Preferences second(file, risingOptions());  // both have read the empty store
  first.setInt("b", 20);
  first.setInt("7", 3);
  ASSERT_TRUE(first.commit());
  second.setInt("b", 11);
  second.setInt("7", 1);
  second.setString("h", "its own board");
  ASSERT_TRUE(second.commit());

  Preferences later(file, risingOptions());
  EXPECT_EQ(later.getInt("b"), 20);
  EXPECT_EQ(later.getInt("7"), 3);
  EXPECT_EQ(later.getString("h"), "its own board") << "other keys take the latest write";
}

TEST(StoreInstances, ASecondEngineOnADataDirReadsAndNeverWrites) {
  test::TempDir dir;
  storeProgress(dir.path() / "prefs.sqlite3");
  EngineConfig config;
  config.dataDir = dir.path();
  config.risingPrefKeys = rising;
  auto first = std::make_unique<Engine>(config);
  {
    test::LogCapture logs;
    Engine second(config);
    EXPECT_FALSE(second.prefs().isPersistent());
    expectProgress(second.prefs());
    EXPECT_TRUE(logs.contains("another instance")) << (logs.lines().empty() ? "" : logs.lines().front());
    second.prefs().setString("h", "the second one's board");
    EXPECT_TRUE(second.prefs().commit());
  }
  EXPECT_TRUE(first->prefs().isPersistent());
  first.reset();
  Engine alone(config);
  EXPECT_TRUE(alone.prefs().isPersistent()) << "the lock goes with its instance";
  expectProgress(alone.prefs());
}

// Permissions are the operating system's, and root passes them all: these run as an unprivileged user
// through their own test entry.
class StorePermissions : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions; the unprivileged run covers this";
    storeProgress(file());
  }
  void TearDown() override {
    chmod(dir.path().c_str(), 0700);
    chmod(file().c_str(), 0600);
  }
  fs::path file() const { return dir.path() / "prefs.sqlite3"; }
  test::TempDir dir;
};

TEST_F(StorePermissions, AFileThePlayerCannotReadIsLeftAloneAndTheLastGoodCopyShown) {
  ASSERT_EQ(chmod(file().c_str(), 0), 0);
  {
    Preferences prefs(file(), risingOptions());
    EXPECT_FALSE(prefs.isPersistent());
    expectProgress(prefs);
  }
  ASSERT_EQ(chmod(file().c_str(), 0600), 0);
  EXPECT_FALSE(anythingMovedAside(dir.path()));
  Preferences clean(file(), risingOptions());
  EXPECT_TRUE(clean.isPersistent());
  expectProgress(clean);
}

TEST_F(StorePermissions, AReadOnlyDataDirShowsTheProgressAndSaysOnceThatNothingIsSaved) {
  ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
  {
    test::LogCapture logs;
    Preferences prefs(file(), risingOptions());
    EXPECT_FALSE(prefs.isPersistent());
    expectProgress(prefs);
    prefs.setInt("b", 21);
    EXPECT_TRUE(prefs.commit());
    EXPECT_TRUE(prefs.commit());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("nothing of this run will be saved"), std::string::npos) << logs.lines()[0];
  }
  ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
  EXPECT_FALSE(anythingMovedAside(dir.path()));
  Preferences clean(file(), risingOptions());
  expectProgress(clean);
}

}  // namespace
}  // namespace qv
