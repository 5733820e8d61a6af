#include "app/CommandLine.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv {
namespace {

struct BadLine {
  std::vector<std::string> args;
  std::string error;
};

TEST(CommandLineTest, UnusableOptionsAreRefusedWithAReason) {
  const std::vector<BadLine> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "option '--frames' needs a value"},
      {{"--frames", "0"}, "bad value '0' for --frames"},
      {{"--frames", "12x"}, "bad value '12x' for --frames"},
      {{"--seconds", "-1"}, "bad value '-1' for --seconds"},
      {{"--seconds", "nan"}, "bad value 'nan' for --seconds"},
      {{"--level", "0"}, "bad value '0' for --level"},
      {{"--window", "540"}, "bad value '540' for --window"},
      {{"--window", "10x10"}, "bad value '10x10' for --window"},
      {{"--frames", "5", "--seconds", "1"}, "--frames and --seconds exclude each other"},
      {{"--renderer", "open gl;rm"}, "bad value 'open gl;rm' for --renderer"},
      {{"--renderer", "OpenGL"}, "bad value 'OpenGL' for --renderer"},
      {{"--daily", "2027-02-30"}, "bad value '2027-02-30' for --daily"},
      {{"--endless", "--daily", "2027-01-03"}, "--endless and --daily exclude each other"},
      {{"--endless", "--level", "4"}, "--level excludes --endless and --daily"},
  };
  for (const auto& c : cases) { EXPECT_EQ(parseCommandLine(c.args).error, c.error) << c.args.front(); }
}

TEST(CommandLineTest, GoodOptionsAreRead) {
  const auto parsed = parseCommandLine({"--headless", "--frames", "30", "--level", "3", "--window", "720x1280",
                                        "--seed", "7", "--dump-state", "--renderer", "opengles2"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.frames, 30);
  EXPECT_EQ(parsed.options.level, 3);
  EXPECT_EQ(parsed.options.windowWidth, 720);
  EXPECT_EQ(parsed.options.windowHeight, 1280);
  EXPECT_EQ(parsed.options.seed, 7u);
  EXPECT_TRUE(parsed.options.dumpState);
  EXPECT_EQ(parsed.options.renderer, "opengles2");
  EXPECT_TRUE(parseCommandLine({"--endless"}).options.endless);
  EXPECT_EQ(parseCommandLine({"--daily", "2024-02-29"}).options.daily, "2024-02-29");
}

TEST(CommandLineTest, AutoplayTakesAnOptionalSkill) {
  const struct {
    std::vector<std::string> args;
    const char* skill;  // nullptr: no bot
  } cases[] = {
      {{"--headless"}, nullptr},
      {{"--autoplay"}, "strong"},
      {{"--autoplay", "human"}, "human"},
      {{"--autoplay", "--level", "2"}, "strong"},
      {{"--autoplay", "strong", "--headless"}, "strong"},
  };
  for (const auto& c : cases) {
    const auto parsed = parseCommandLine(c.args);
    ASSERT_EQ(parsed.error, "") << c.args.size();
    ASSERT_EQ(parsed.options.autoplay.has_value(), c.skill != nullptr) << c.args.size();
    if (c.skill) { EXPECT_EQ(parsed.options.autoplay->name, c.skill); }
  }
  EXPECT_EQ(parseCommandLine({"--autoplay", "sloppy"}).error, "unknown option 'sloppy'");
}

TEST(CommandLineTest, BinaryExitsTwoWithUsageOnBadOptions) {
  const auto result = test::runProcess(QUINTAVEL_BINARY, {"--frames", "abc"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("usage: quintavel"), std::string::npos);
}

TEST(CommandLineTest, BinaryExitsOneOnUnusableFolders) {
  test::TempDir dir;
  // A plain file in the data folder's place cannot be used as a folder, whatever rights the test's
  // user has.
  const auto file = dir.write("plain-file", "x");
  const auto badData = test::runProcess(QUINTAVEL_BINARY, {"--headless", "--frames", "1", "--data-dir", file.string()});
  EXPECT_EQ(badData.exitCode, 1);
  EXPECT_NE(badData.err.find("data dir"), std::string::npos);
  // The data folder is usable this time, so the failure can only come from the assets.
  const auto badAssets = test::runProcess(
      QUINTAVEL_BINARY, {"--headless", "--frames", "1", "--data-dir", dir.path().string(), "--assets", "/nonexistent"});
  EXPECT_EQ(badAssets.exitCode, 1);
  EXPECT_NE(badAssets.err.find("assets folder"), std::string::npos);
}

TEST(CommandLineTest, AFolderOrAnUnreadableFileWhereATextFileShouldBeDoesNotStopTheRun) {
  test::TempDir data;
  std::filesystem::create_directories(data.path() / "remote_config.json");
  const auto settings = data.writeUnreadable("settings.json");
  const auto result = test::runProcess(QUINTAVEL_BINARY, {"--headless", "--frames", "12", "--dump-state", "--data-dir",
                                                          data.path().string(), "--settings", settings.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.err.find("remote_config.json': cannot be read: it is a folder"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("Input/output error"), std::string::npos) << result.err;
}

TEST(CommandLineTest, APlainStartIsQuietAndVerboseBringsTheDetailsBack) {
  test::TempDir data;
  const std::vector<std::string> start = {"--headless", "--level",           "1", "--seconds", "10",
                                          "--data-dir", data.path().string()};
  const auto plain = test::runProcess(QUINTAVEL_BINARY, start);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_LE(std::count(plain.err.begin(), plain.err.end(), '\n'), 1) << plain.err;

  std::vector<std::string> verbose = start;
  verbose.emplace_back("--verbose");
  const auto detailed = test::runProcess(QUINTAVEL_BINARY, verbose);
  ASSERT_EQ(detailed.exitCode, 0) << detailed.err;
  EXPECT_NE(detailed.err.find("game saved: level 1"), std::string::npos) << detailed.err;
}

TEST(CommandLineTest, HeadlessRunDumpsTheEngineState) {
  test::TempDir data;
  const auto result = test::runProcess(
      QUINTAVEL_BINARY, {"--headless", "--frames", "12", "--dump-state", "--data-dir", data.path().string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const auto state = nlohmann::json::parse(result.out);
  EXPECT_EQ(state["frame"], 12);
  // A headless frame lasts 1/60 s, so 12 frames make 0.2 s.
  EXPECT_NEAR(state["time"].get<double>(), 12.0 / 60.0, 1e-6);
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_TRUE(state.contains("scene"));
  EXPECT_TRUE(state["prefs"].is_object());
}

TEST(CommandLineTest, TheFrameLogHasALineForEveryFrame) {
  test::TempDir data;
  const auto log = data.path() / "frames.txt";
  const auto result = test::runProcess(QUINTAVEL_BINARY, {"--headless", "--frames", "12", "--data-dir",
                                                          data.path().string(), "--frame-log", log.string()});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::ifstream in(log);
  double seconds = 0, cpu = 0, busyMs = 0;
  int drawn = 0, switches = 0, mostSwitches = 0, lines = 0;
  double lastSeconds = 0, lastCpu = 0;
  while (in >> seconds >> cpu >> busyMs >> drawn >> switches) {
    ++lines;
    EXPECT_GE(seconds, lastSeconds);
    EXPECT_GE(cpu, lastCpu);
    EXPECT_GE(busyMs, 0);
    EXPECT_EQ(drawn, 0);  // a run without a display shows nothing
    mostSwitches = std::max(mostSwitches, switches);
    lastSeconds = seconds;
    lastCpu = cpu;
  }
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(lines, 12);
  EXPECT_GE(mostSwitches, 1);  // yet it builds its draw lists
}

}  // namespace
}  // namespace qv
