// Whole runs of the binary: a fresh install plays level 1 at once, a player from the instant app starts
// at level 6, quitting from the menu's confirmation ends the run cleanly with the state written, and the
// menu's endless and daily buttons start their runs.

#include "level/EndlessRows.h"
#include "support/RunProcess.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace qv::test {
namespace {

// Parses the last line of the output, since a run can print several. The search starts at size - 2
// to step over the final newline: for "{a}\n{b}\n", 8 characters, it starts at index 6, finds the
// newline at 3 and parses from 4. When there is one line only, nothing is found and parsing starts
// at 0.
nlohmann::json lastState(const ProcessResult& run) {
  const std::string& out = run.out;
  const std::size_t start = out.rfind('\n', out.size() >= 2 ? out.size() - 2 : 0);
  return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1));
}

TEST(MenuRunTest, AFreshInstallPlaysLevelOneWithinAFewFrames) {
  TempDir data;
  const auto run =
      runProcess(QUINTAVEL_BINARY, {"--headless", "--frames", "4", "--data-dir", data.path().string(), "--dump-state"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto state = lastState(run);
  EXPECT_EQ(state["scene"], 1);
  EXPECT_EQ(state["levelPlaying"], 1);
  EXPECT_EQ(state["prefs"]["b"], 1);
}

TEST(MenuRunTest, APlayerFromTheInstantAppStartsAtLevelSix) {
  TempDir data, config;
  // The cookie must lie in the data folder before the game starts.
  data.write("instant-app-cookie", "from the instant app");
  const auto settings = config.write("settings.json", R"({"networkReachable": true})");
  const auto run = runProcess(QUINTAVEL_BINARY, {"--headless", "--frames", "4", "--data-dir", data.path().string(),
                                                 "--settings", settings.string(), "--dump-state"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto state = lastState(run);
  EXPECT_EQ(state["scene"], 1);
  EXPECT_EQ(state["levelPlaying"], 6);
  for (const char* key : {"b", "e", "o"}) EXPECT_EQ(state["prefs"][key], 6) << key;
  EXPECT_EQ(state["prefs"]["cookied"], 1);
}

TEST(MenuRunTest, QuitFromTheMenusConfirmationEndsTheRunWithTheStateWritten) {
  TempDir data, dir;
  // The first three taps pause the level, ask for the menu and confirm. Back then brings up the
  // menu's own confirmation, and the second ButtonYes, at 1.2 s, ends the run.
  const auto script = dir.write("quit.txt",
                                "0.3 click ButtonPause\n0.5 click ButtonMenu\n0.7 click ButtonYes\n"
                                "1.0 back\n1.2 click ButtonYes\n");
  const auto run = runProcess(QUINTAVEL_BINARY, {"--headless", "--seconds", "100", "--data-dir", data.path().string(),
                                                 "--script", script.string(), "--dump-state"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto state = lastState(run);
  EXPECT_EQ(state["scene"], 2);
  EXPECT_EQ(state["statusStart"], 1);
  // The panel is still listed because the dump shows the state in which the run quit.
  EXPECT_EQ(state["panels"], nlohmann::json::array({"panelOutGame"}));
  EXPECT_LT(state["time"].get<double>(), 2) << "the run ended at the tap, not at --seconds";
}

TEST(MenuRunTest, TheMenusEndlessAndDailyButtonsStartTheirRuns) {
  const std::string day = "2027-01-03";  // the day --daily fixes for the menu too
  const std::vector<std::pair<std::string, std::string>> cases{{"ButtonEndless", "endless"}, {"ButtonDaily", "daily"}};
  for (const auto& [button, mode] : cases) {
    TempDir data, dir;
    const auto script = dir.write(
        "run.txt", "0.3 click ButtonPause\n0.5 click ButtonMenu\n0.7 click ButtonYes\n1.2 click " + button + "\n");
    const auto run = runProcess(QUINTAVEL_BINARY, {"--headless", "--seconds", "3", "--data-dir", data.path().string(),
                                                   "--daily", day, "--script", script.string(), "--dump-state"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto state = lastState(run);
    EXPECT_EQ(state["scene"], 1) << button;
    EXPECT_EQ(state["mode"], mode) << button;
    EXPECT_EQ(state["turn"], 1) << button;
    if (mode == "daily") {
      EXPECT_EQ(state["seed"].get<std::uint64_t>(), dailySeed(day));
    }
  }
}

}  // namespace
}  // namespace qv::test
