// The level author's generate and balance commands, run through the built tool.

#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qv {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

test::ProcessResult tool(const std::vector<std::string>& args) { return test::runProcess(QUINTAVEL_LEVELS_TOOL, args); }

constexpr const char* kRecipe =
    R"({"seed": 7, "rows": 11, "pattern": "diamond", "density": 0.7, "balls": 9, "values": [0.3, 0.9],
        "triangles": 0.2, "pieces": {"hbomb": 2, "extraball": 1, "vlaser": 1}})";

// Two easy levels: a block straight above the launch point, the second with a recipe that makes it.
void writeFolder(const test::TempDir& dir) {
  dir.write("levels/ball_starting.txt", "3");
  dir.write("levels/mapdata1.txt", "0,0,0,0,1,0,0,0,0\n.\n0,0,0,0,2,0,0,0,0\n");
  dir.write("levels/mapdata2.recipe.json", kRecipe);
}

TEST(LevelsGenerateTest, ARecipeMakesTheSameLevelEveryTimeAndASeedMakesAnother) {
  test::TempDir a, b;
  writeFolder(a);
  writeFolder(b);
  b.write("levels/mapdata2.recipe.json", std::string(kRecipe).replace(std::string(kRecipe).find('7'), 1, "8"));
  ASSERT_EQ(tool({"generate", a.path().string()}).exitCode, 0);
  const std::string first = readText(a.path() / "levels/mapdata2.txt");
  EXPECT_EQ(readText(a.path() / "levels/ball_starting.txt"), "3\n9");
  EXPECT_EQ(tool({"check", a.path().string()}).exitCode, 0);
  ASSERT_EQ(tool({"generate", a.path().string(), "2"}).exitCode, 0);
  EXPECT_EQ(readText(a.path() / "levels/mapdata2.txt"), first);
  EXPECT_EQ(tool({"generate", "--check", a.path().string()}).exitCode, 0);

  ASSERT_EQ(tool({"generate", b.path().string()}).exitCode, 0);
  EXPECT_NE(readText(b.path() / "levels/mapdata2.txt"), first);
}

TEST(LevelsGenerateTest, CheckFindsATextEditedAwayFromItsRecipeAndBadRecipesAreRefused) {
  test::TempDir dir;
  writeFolder(dir);
  ASSERT_EQ(tool({"generate", dir.path().string()}).exitCode, 0);
  dir.write("levels/mapdata2.txt", readText(dir.path() / "levels/mapdata2.txt") + " ");
  const auto edited = tool({"generate", "--check", dir.path().string()});
  EXPECT_EQ(edited.exitCode, 1);
  EXPECT_THAT(edited.out, HasSubstr("mapdata2.txt: error: not what its recipe makes"));

  const struct {
    const char* recipe;
    const char* reason;
  } bad[] = {
      {"[1]", "not a JSON object"},
      {R"({"rows": 0})", "rows is out of range"},
      {R"({"pattern": "spiral"})", "unknown pattern"},
      {R"({"pieces": {"cannon": 1}})", "unknown piece cannon"},
      {R"({"values": [1]})", "values must be [low, high]"},
      {R"({"rows": 3, "emptyBelow": 3})", "emptyBelow leaves no row for blocks"},
  };
  for (const auto& c : bad) {
    dir.write("levels/mapdata2.recipe.json", c.recipe);
    const auto run = tool({"generate", dir.path().string()});
    EXPECT_EQ(run.exitCode, 1) << c.recipe;
    EXPECT_THAT(run.out, HasSubstr(c.reason)) << c.recipe;
  }
}

TEST(LevelsBalanceTest, WritesTheReportAndAReplayFindsTheSameNumbersWhateverTheProcessCount) {
  test::TempDir dir, docs, again;
  writeFolder(dir);
  dir.write("levels/ball_starting.txt", "3");
  // The authors' own section of an earlier report is kept; the rest is written anew.
  docs.write("levels.md", "# stale\n\n## Notes\n\nHow the tutorial was made.\n\n## Levels\n\n| 9 | stale |\n");
  const auto run = tool({"balance", "--seeds", "2", "--jobs", "3", "--out", docs.path().string(), dir.path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const std::string runs = readText(docs.path() / "levels-runs.tsv");
  // Level 1: one block straight above the launch point, won by both bots with every seed.
  EXPECT_THAT(runs, HasSubstr("1\tstrong\t1\t1\t"));
  EXPECT_THAT(runs, HasSubstr("1\thuman\t2\t1\t"));
  const std::string report = readText(docs.path() / "levels.md");
  EXPECT_THAT(report, HasSubstr("| 1 | 2/2 |"));
  EXPECT_THAT(report, HasSubstr("## Notes\n\nHow the tutorial was made.\n\n## Levels"));
  EXPECT_THAT(report, Not(HasSubstr("stale")));
  EXPECT_TRUE(std::filesystem::file_size(docs.path() / "levels.png") > 0);

  const auto replay = tool({"balance", "--replay", "--jobs", "1", "--out", docs.path().string(), dir.path().string()});
  EXPECT_EQ(replay.exitCode, 0) << replay.out;
  EXPECT_THAT(replay.out, HasSubstr("replayed 4 runs: 0 differ"));

  // The plot is drawn again from the recorded runs alone, which stay as they were.
  std::filesystem::remove(docs.path() / "levels.png");
  const auto replot = tool({"balance", "--plot", "--out", docs.path().string()});
  EXPECT_EQ(replot.exitCode, 0) << replot.out;
  EXPECT_TRUE(std::filesystem::exists(docs.path() / "levels.png"));
  EXPECT_EQ(readText(docs.path() / "levels-runs.tsv"), runs);
  const auto noRuns = tool({"balance", "--plot", "--out", again.path().string()});
  EXPECT_EQ(noRuns.exitCode, 1);
  EXPECT_THAT(noRuns.out, HasSubstr("levels-runs.tsv: error: cannot be read"));

  // A recorded number that is not what the game plays is found.
  std::string changed = runs;
  changed.replace(changed.find("1\tstrong\t1\t1\t"), 12, "1\tstrong\t1\t0\t");
  docs.write("levels-runs.tsv", changed);
  const auto differs = tool({"balance", "--replay", "--out", docs.path().string(), dir.path().string(), "1"});
  EXPECT_EQ(differs.exitCode, 1);
  EXPECT_THAT(differs.out, HasSubstr("level 1, strong bot, seed 1: recorded won 0"));
}

TEST(LevelsBalanceTest, TheCurvesRulesListTheLevelsThatBreakThem) {
  // Levels 1 to 11, two seeds each: the human-like bot loses level 5 and the rest at level 10.
  test::TempDir docs;
  std::string runs = "level\tbot\tseed\twon\tturns\tballs\tstars\tscore\tmaxScore\n";
  for (int level = 1; level <= 11; ++level)
    for (const char* bot : {"strong", "human"})
      for (int seed = 1; seed <= 2; ++seed) {
        const bool won = std::string(bot) == "strong" || (level != 5 && level != 10);
        runs += std::to_string(level) + "\t" + bot + "\t" + std::to_string(seed) + "\t" + (won ? "1" : "0") +
                "\t3\t5\t" + (won ? "3" : "0") + "\t100\t60\n";
      }
  docs.write("levels-runs.tsv", runs);
  const auto plot = tool({"balance", "--plot", "--out", docs.path().string()});
  EXPECT_EQ(plot.exitCode, 0) << plot.out;
  EXPECT_THAT(plot.out, HasSubstr("off the target curve: 2 (5, 10)"));
  EXPECT_THAT(plot.out, HasSubstr("jumps from the level before beyond the allowance: 4 (5, 6, 10, 11)"));
  EXPECT_THAT(plot.out, HasSubstr("rests harder than the stretch before them: 1 (10)"));

  // Won everywhere, the same levels break no rule.
  for (std::size_t at = runs.find("\t0\t3\t5\t0"); at != std::string::npos; at = runs.find("\t0\t3\t5\t0"))
    runs.replace(at, 8, "\t1\t3\t5\t3");
  docs.write("levels-runs.tsv", runs);
  const auto clean = tool({"balance", "--plot", "--out", docs.path().string()});
  EXPECT_EQ(clean.exitCode, 0) << clean.out;
  EXPECT_THAT(clean.out, Not(HasSubstr("(")));
}

}  // namespace
}  // namespace qv
