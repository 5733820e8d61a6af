/*
 * Writes downloads to DownloadCache in a temporary folder and reads them back while a
 * test-controlled clock moves on. Entries are looked up by address and stored as files in one
 * folder. The tests cover the three reasons for an entry to be absent: too old, pushed out by
 * newer ones, or too large.
 */
#include "platform/net/DownloadCache.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace qv {
namespace {

using namespace std::chrono_literals;

class DownloadCacheTest : public testing::Test {
 protected:
  // Makes a new cache on each call, so what one call writes can reach the next only through the
  // folder. The clock reads now through this, so changing now also affects caches made earlier.
  DownloadCache cache() {
    DownloadCacheOptions options;
    options.folder = dir.path() / "cache";
    options.clock = [this] { return now; };
    return DownloadCache(options);
  }

  test::TempDir dir;
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point{} + 20000h;
};

TEST_F(DownloadCacheTest, KeepsBytesForADayUnderAHashedName) {
  const std::string address = "http://h/../../etc/passwd?x=1";
  // The explicit length of 10 keeps the bytes after the embedded zero; without it the string would
  // end at four bytes.
  cache().write(address, std::string("\x89PNG\0bytes", 10));
  // The address contains "../" parts, yet the file must lie directly in the cache folder.
  EXPECT_EQ(cache().fileFor(address).parent_path(), dir.path() / "cache");
  EXPECT_EQ(cache().read(address), std::string("\x89PNG\0bytes", 10));
  EXPECT_FALSE(cache().read("http://h/other"));

  now += 23h + 59min;
  EXPECT_TRUE(cache().read(address));
  // Brings the age to exactly 24 hours, which already counts as expired.
  now += 1min;
  EXPECT_FALSE(cache().read(address));
}

TEST_F(DownloadCacheTest, AThirtyThirdEntryPushesOutTheOldest) {
  for (int i = 0; i < 33; ++i) {
    cache().write("http://h/" + std::to_string(i), "p" + std::to_string(i));
    // Distinct times make entry 0 clearly the oldest. All 33 minutes lie well within the day, so
    // age can't be what removes it.
    now += 1min;
  }
  EXPECT_FALSE(cache().read("http://h/0"));
  EXPECT_EQ(cache().read("http://h/1"), "p1");
  EXPECT_EQ(cache().read("http://h/32"), "p32");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path() / "cache")) ++files;
  EXPECT_EQ(files, 32);
}

TEST_F(DownloadCacheTest, RefusesEntriesOverItsSize) {
  DownloadCacheOptions options;
  options.folder = dir.path() / "cache";
  options.maxBytes = 8;
  const DownloadCache small(options);
  // One byte over the limit of 8. The entry is dropped rather than cut short, and no file is left
  // behind.
  small.write("http://h/big", std::string(9, 'x'));
  EXPECT_FALSE(small.read("http://h/big"));
  EXPECT_FALSE(std::filesystem::exists(small.fileFor("http://h/big")));
}

}  // namespace
}  // namespace qv
