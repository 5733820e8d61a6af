// Runs the built quintavel-levels binary the way a level author does.

#include "app/SourcePaths.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qv {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One finished call of the tool; status stays -1 when the pipe cannot be opened or the command
// does not exit normally.
struct ToolRun {
  int status = -1;
  std::vector<std::string> lines;  // stdout and stderr together
};

// Single quotes keep the shell from splitting or expanding a path; the text itself must not
// contain one.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Goes through the shell, so callers quote each path within the arguments themselves. An empty
// workingDir keeps the test's own directory.
ToolRun runTool(const std::string& arguments, const std::filesystem::path& workingDir = {}) {
  std::string command = quoted(QUINTAVEL_LEVELS_TOOL) + " " + arguments + " 2>&1";
  // With && the tool does not run at all if the folder cannot be entered.
  if (!workingDir.empty()) command = "cd " + quoted(workingDir.string()) + " && " + command;
  ToolRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string output;
  char buffer[4096];
  // Reads to the end before pclose, so the tool can finish writing however much it prints.
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  // The shell passes on the exit status of its last command, which is the tool's.
  const int wait = pclose(pipe);
  run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  std::istringstream in(output);
  // getline drops the newline, and a final newline adds no empty last line, so tests can compare
  // exact lists.
  for (std::string line; std::getline(in, line);) run.lines.push_back(line);
  return run;
}

constexpr const char* kLevel = "0,0,0,0,1,0,0,0,0\n.\n0,0,0,0,5,0,0,0,0\n";
constexpr const char* kOtherLevel = "0,0,0,1,0,0,0,0,0\n.\n0,0,0,5,0,0,0,0,0\n";

TEST(LevelsToolTest, ABrokenFolderListsEveryFaultAndFails) {
  test::TempDir dir;
  dir.write("levels/ball_starting.txt", "5\n6\n7");
  dir.write("levels/mapdata1.txt", kLevel);
  dir.write("levels/mapdata2.txt", "0,0,0,0,1,0,0,0,0\n");
  dir.write("levels/mapdata4.txt", kOtherLevel);
  dir.write("levels/mapdata01.txt", kLevel);
  dir.write("levels/notes.txt", "not a level");
  const std::string levels = (dir.path() / "levels").string();

  const ToolRun run = runTool("check " + quoted(dir.path().string()));

  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.lines,
              ElementsAre(levels + "/ball_starting.txt:3:1: error: level 3 has no level text mapdata3.txt",
                          levels + "/mapdata2.txt:2:1: error: no '.' after the code line, so there is no value line",
                          levels + "/mapdata4.txt:1:1: error: level 4 has no ball count: ball_starting.txt has 3 lines",
                          levels + "/mapdata01.txt:1:1: warning: never loaded: level texts are named mapdata<N>, N "
                                   "counted from 1 without leading zeros",
                          "checked 3 levels: 3 errors, 1 warnings"));
}

TEST(LevelsToolTest, WarningsAloneDoNotFailAndTheFolderDefaultsToAssets) {
  test::TempDir dir;
  dir.write("assets/levels/ball_starting.txt", "5");
  dir.write("assets/levels/mapdata1.txt", "0,0,0,0,1,0,0,0,12\n.\n0,0,0,0,5,0,0,0,0\n");

  // No folder is given, so the tool looks in assets below the working directory and prints
  // relative paths.
  const ToolRun run = runTool("check", dir.path());

  EXPECT_EQ(run.status, 0);
  // Column 17 is where the 12 starts: eight one-digit cells with their commas fill columns 1 to
  // 16.
  EXPECT_THAT(run.lines, ElementsAre("assets/levels/mapdata1.txt:1:17: warning: cell code 12 places nothing",
                                     "checked 1 levels: 0 errors, 1 warnings"));
}

TEST(LevelsToolTest, APieceMetFirstBesideAnotherAndALayoutUsedTwiceAreReported) {
  test::TempDir dir;
  dir.write("levels/ball_starting.txt", "5\n5\n5\n5\n5");
  dir.write("levels/mapdata1.txt", "0,0,0,7,1,0,0,0,0\n.\n0,0,0,5,5,0,0,0,0\n");   // the row bomb alone
  dir.write("levels/mapdata2.txt", "0,0,0,7,1,8,0,0,0\n.\n0,0,0,5,5,5,0,0,0\n");   // the column bomb beside it
  dir.write("levels/mapdata3.txt", "0,0,3,0,1,0,18,0,0\n.\n0,0,5,0,5,0,0,0,0\n");  // two new ones at once
  dir.write("levels/mapdata4.txt", "0,0,3,7,1,8,18,0,0\n.\n0,0,5,5,5,5,0,0,0\n");  // met before: mixed freely
  dir.write("levels/mapdata5.txt", "0,0,3,7,1,8,18,0,0\n.\n0,0,6,6,6,6,0,0,0\n");  // other numbers, same layout
  const std::string levels = (dir.path() / "levels").string();

  const ToolRun run = runTool("check " + quoted(dir.path().string()));

  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.lines, ElementsAre(levels + "/mapdata2.txt:1:1: warning: the COLUMN BOMB is met first here beside "
                                              "ROW BOMB: bring each piece in alone",
                                     levels + "/mapdata3.txt:1:1: warning: the TRIANGLE is met first here beside "
                                              "ROW LASER: bring each piece in alone",
                                     levels + "/mapdata5.txt:1:1: warning: the same layout as level 4",
                                     "checked 5 levels: 0 errors, 3 warnings"));
}

TEST(LevelsToolTest, AFolderWithoutBallCountsCannotBePlayed) {
  test::TempDir dir;
  dir.write("levels/mapdata1.txt", kLevel);

  const ToolRun run = runTool("check " + quoted(dir.path().string()));

  EXPECT_EQ(run.status, 1);
  // The missing file is reported once, without a further missing-count error for level 1, and the
  // level's text is still checked.
  EXPECT_THAT(run.lines, ElementsAre((dir.path() / "levels/ball_starting.txt").string() +
                                         ":1:1: error: missing: no level can be played without the ball counts",
                                     "checked 1 levels: 1 errors, 0 warnings"));
}

TEST(LevelsToolTest, AnUnreadableOrOversizedTextIsAnErrorNotAnAbort) {
  test::TempDir dir;
  const auto counts = dir.write("levels/ball_starting.txt", "");
  std::filesystem::resize_file(counts, std::uintmax_t{100} << 20);  // sparse: 100 MB that take no room
  dir.writeUnreadable("levels/mapdata1.txt");
  std::filesystem::create_directories(dir.path() / "levels/mapdata2.txt");
  const std::string levels = (dir.path() / "levels").string();

  const ToolRun run = runTool("check " + quoted(dir.path().string()));

  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.lines, ::testing::IsSupersetOf(std::vector<std::string>{
                             levels + "/ball_starting.txt:1:1: error: is larger than 65536 bytes: no level can be "
                                      "played without the ball counts",
                             levels + "/mapdata1.txt:1:1: error: cannot be read: Input/output error",
                             levels + "/mapdata2.txt:1:1: error: cannot be read: it is a folder",
                             "checked 2 levels: 3 errors, 0 warnings"}));
}

TEST(LevelsToolTest, TheShippedLevelsAreClean) {
  const ToolRun run = runTool(std::string("check ") + quoted(QUINTAVEL_SOURCE_ASSETS));

  EXPECT_EQ(run.status, 0);
  // A single line means the summary stands alone; on failure the message prints the findings.
  ASSERT_EQ(run.lines.size(), 1u) << testing::PrintToString(run.lines);
  const std::string& summary = run.lines[0];
  constexpr std::string_view kStart = "checked ", kEnd = " levels: 0 errors, 0 warnings";
  ASSERT_TRUE(summary.starts_with(kStart) && summary.ends_with(kEnd)) << summary;
  // stoi reads the number after the prefix and stops at the space, so "checked 30 levels" gives
  // 30.
  EXPECT_GE(std::stoi(summary.substr(kStart.size())), 30) << summary;
}

TEST(LevelsToolTest, AnUnknownCommandOrExtraArgumentsPrintUsage) {
  // No command, an unknown one, and one argument too many for check. Status 2 keeps wrong usage
  // apart from status 1, which stands for faults found.
  for (const char* arguments : {"", "frobnicate", "check a b"}) {
    const ToolRun run = runTool(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    ASSERT_FALSE(run.lines.empty()) << arguments;
    EXPECT_THAT(run.lines, testing::Contains(HasSubstr("usage: quintavel-levels"))) << arguments;
  }
  EXPECT_EQ(runTool("--help").status, 0);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A row of nine blocks (one a row bomb) across the middle of the board, one block above it.
constexpr const char* kRowLevel =
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,1,1,7,1,1,1,1,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n.\n"
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,0,0,0,0,0,0,0,0,0,0,0,5,5,4,5,5,5,5,5,5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";

TEST(LevelsToolRenderTest, DrawsALevelsStartingBoard) {
  test::TempDir out, assets;
  assets.write("levels/ball_starting.txt", "8\n8\n8\n10");
  for (int level = 1; level <= 4; ++level) assets.write("levels/mapdata" + std::to_string(level) + ".txt", kRowLevel);
  const auto png = out.path() / "level4.png";
  const ToolRun run = runTool("render 4 " + quoted(png.string()) + " " + quoted(assets.path().string()));
  ASSERT_EQ(run.status, 0);
  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(picture->w, 540);
  EXPECT_EQ(picture->h, 960);
  // The row of pink blocks runs across the middle of the board; above it the field is dark.
  auto pixel = [&](int x, int y) { return static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + 4 * x; };
  const Uint8* block = pixel(22, 372);
  const Uint8* field = pixel(270, 560);
  EXPECT_GT(block[0], 150);
  EXPECT_GT(block[0], block[1] + 60);
  EXPECT_LT(field[0], 60);
  SDL_FreeSurface(picture);
}

TEST(LevelsToolRenderTest, RefusesALevelThatCannotBePlayedAndBadNumbers) {
  test::TempDir out, assets;
  assets.write("levels/ball_starting.txt", "8");
  assets.write("levels/mapdata1.txt", kRowLevel);
  const ToolRun missing =
      runTool("render 99 " + quoted((out.path() / "x.png").string()) + " " + quoted(assets.path().string()));
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.lines, ::testing::Contains(HasSubstr("level 99 cannot be played: ")));
  EXPECT_FALSE(std::filesystem::exists(out.path() / "x.png"));
  EXPECT_EQ(runTool("render four x.png").status, 2);
  EXPECT_EQ(runTool("render 1").status, 2);
}

}  // namespace
}  // namespace qv
