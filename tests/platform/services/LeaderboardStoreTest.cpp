#include "platform/services/LeaderboardStore.h"

#include "support/FaultVfs.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;
using Row = std::pair<std::string, std::int64_t>;

// Turns the store's rows into plain pairs, which can be compared with the table and printed on
// failure.
std::vector<Row> rowsOf(const LeaderboardStore& board, int n) {
  std::vector<Row> out;
  for (const auto& row : board.top(n)) out.emplace_back(row.name, row.score);
  return out;
}

struct BoardCase {
  const char* name;
  std::vector<Row> submits;
  int n;
  std::vector<Row> top;
};

class LeaderboardStoreCases : public ::testing::TestWithParam<BoardCase> {};

TEST_P(LeaderboardStoreCases, KeepsEachPlayersBestRanked) {
  const BoardCase& c = GetParam();
  // The inner scope closes the first store before the file is opened again.
  test::TempDir dir;
  {
    LeaderboardStore board(dir.path() / LeaderboardStore::kFileName);
    for (const auto& [player, score] : c.submits) board.submit(player, score);
  }
  const LeaderboardStore reopened(dir.path() / LeaderboardStore::kFileName);
  EXPECT_EQ(rowsOf(reopened, c.n), c.top);
}

const std::string kLong(70, 'x');

INSTANTIATE_TEST_SUITE_P(
    Table, LeaderboardStoreCases,
    ::testing::Values(
        BoardCase{"lowerNeverReplacesHigher", {{"ann", 10}, {"ann", 5}}, 10, {{"ann", 10}}},
        BoardCase{"higherReplaces", {{"ann", 5}, {"ann", 10}}, 10, {{"ann", 10}}},
        BoardCase{"rankedTiesByWhoReachedFirst",
                  {{"ann", 10}, {"bob", 20}, {"cy", 10}, {"ann", 10}},
                  10,
                  {{"bob", 20}, {"ann", 10}, {"cy", 10}}},
        BoardCase{"raisedScoreReachesLater", {{"ann", 5}, {"cy", 10}, {"ann", 10}}, 10, {{"cy", 10}, {"ann", 10}}},
        BoardCase{"limited", {{"a", 1}, {"b", 2}, {"c", 3}}, 2, {{"c", 3}, {"b", 2}}},
        BoardCase{"noneAsked", {{"a", 1}}, 0, {}}, BoardCase{"emptyNameIgnored", {{"", 99}, {"a", 1}}, 10, {{"a", 1}}},
        BoardCase{"quotesStoredAsText", {{"x'); DROP TABLE scores;--", 3}}, 10, {{"x'); DROP TABLE scores;--", 3}}},
        BoardCase{"longNameCut", {{kLong, 4}}, 10, {{std::string(64, 'x'), 4}}},
        BoardCase{
            "wideScores", {{"a", std::int64_t{1} << 40}, {"b", -1}}, 10, {{"a", std::int64_t{1} << 40}, {"b", -1}}}),
    [](const ::testing::TestParamInfo<BoardCase>& each) { return std::string(each.param.name); });

TEST(LeaderboardStore, RemembersTheLastSignedInNameUntilForgotten) {
  test::TempDir dir;
  const fs::path file = dir.path() / LeaderboardStore::kFileName;
  EXPECT_EQ(LeaderboardStore(file).signedInName(), "");
  // Each line opens and closes a store of its own, so the name travels through the file, not
  // through memory.
  LeaderboardStore(file).setSignedInName("Ann");
  LeaderboardStore(file).setSignedInName("Bob");
  EXPECT_EQ(LeaderboardStore(file).signedInName(), "Bob");
  LeaderboardStore(file).setSignedInName("");
  EXPECT_EQ(LeaderboardStore(file).signedInName(), "");
}

TEST(LeaderboardStore, ADamagedFileIsMovedAsideAndAFreshBoardUsed) {
  test::TempDir dir;
  // 4096 equal bytes are no SQLite database, since one begins with a fixed header text.
  const fs::path file = dir.write(LeaderboardStore::kFileName, std::string(4096, '\x5a'));
  test::LogCapture logs;

  LeaderboardStore board(file);

  // The damaged file is renamed, not deleted, and the new board is again kept on disk under the
  // old name.
  EXPECT_TRUE(board.isPersistent());
  EXPECT_TRUE(fs::exists(dir.path() / "leaderboard.sqlite3.corrupt-1"));
  EXPECT_EQ(logs.lines().size(), 1u);
  EXPECT_TRUE(logs.contains("moved it to"));
  EXPECT_TRUE(board.submit("ann", 3));
  EXPECT_EQ(rowsOf(board, 5), (std::vector<Row>{{"ann", 3}}));
}

TEST(LeaderboardStore, DiskTroubleAtOpenNeverCostsTheBoard) {
  test::TempDir dir;
  const fs::path file = dir.path() / LeaderboardStore::kFileName;
  {
    LeaderboardStore board(file);
    board.submit("ann", 30);
    board.submit("bob", 20);
  }
  for (const unsigned kind : {test::FaultVfs::read, test::FaultVfs::shmMap}) {
    test::FaultVfs vfs;
    vfs.watch(dir.path());
    vfs.failNth(kind, 1);
    LeaderboardStore board(file);
    EXPECT_EQ(vfs.fired(), 1);
    EXPECT_EQ(rowsOf(board, 5), (std::vector<Row>{{"ann", 30}, {"bob", 20}}));
  }
  EXPECT_FALSE(fs::exists(dir.path() / "leaderboard.sqlite3.corrupt-1"));
}

TEST(LeaderboardStore, NoWritableFolderKeepsTheBoardInMemory) {
  test::TempDir dir;
  // A path below an ordinary file cannot be created even by root, whom a write-protected folder
  // would not stop.
  const fs::path blocker = dir.write("blocker", "a file where a folder should be");
  test::LogCapture logs;

  LeaderboardStore board(blocker / LeaderboardStore::kFileName);

  EXPECT_FALSE(board.isPersistent());
  EXPECT_TRUE(logs.contains("in memory"));
  // The board works as usual for this run; what it lacks is a file to come back to.
  EXPECT_TRUE(board.submit("ann", 3));
  EXPECT_EQ(rowsOf(board, 5), (std::vector<Row>{{"ann", 3}}));
}

}  // namespace
}  // namespace qv
