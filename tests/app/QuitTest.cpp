// However a run ends short of a kill, the game's quit handler runs and the exit status is 0: the end of
// --frames or --seconds, the script's quit, SIGTERM and SIGINT. A window's close button asks the same quit as
// the script (SDL_QUIT → the engine's quit request).
//
// The proof that the handler ran: the board is cleared while the volley still flies (one block and two
// thousand balls), which only the handler credits before the turn ends; the run's own dump just before
// shows nothing credited yet.

#include "support/ChildProcess.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <string>
#include <vector>

namespace qv::test {
namespace {

enum class Ending { frames, seconds, scriptQuit, terminate, interrupt };

struct QuitCase {
  const char* what;
  Ending ending;
};

class QuitTest : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitTest, TheQuitHandlerRunsAndTheExitStatusIsZero) {
  const Ending ending = GetParam().ending;
  TempDir assets, data;
  assets.write("levels/ball_starting.txt", "2000\n");
  assets.write("levels/mapdata1.txt", levelText({{40, {1, 1}}}, 81));
  // Straight up into the block; the dump comes once the block has broken and the volley goes on.
  std::string script = "0.5 down 0 -3\n0.55 drag 0 0\n0.6 up 0 0\n4.5 dump\n";
  std::vector<std::string> args = {"--headless", "--assets", assets.path().string(), "--data-dir", data.path().string(),
                                   "--level",    "1",        "--dump-state"};
  switch (ending) {
    case Ending::frames: args.insert(args.end(), {"--frames", "300"}); break;
    case Ending::seconds: args.insert(args.end(), {"--seconds", "5"}); break;
    case Ending::scriptQuit:
      script += "5 quit\n";
      args.insert(args.end(), {"--seconds", "1000"});
      break;
    case Ending::terminate:
    case Ending::interrupt: args.insert(args.end(), {"--seconds", "1000"}); break;
  }
  args.insert(args.end(), {"--script", assets.write("play.txt", script).string()});

  ChildProcess game(QUINTAVEL_BINARY, args);
  const auto during = game.readLine(ChildProcess::Stream::out);
  ASSERT_TRUE(during) << game.rest(ChildProcess::Stream::err);
  if (ending == Ending::terminate) game.signal(SIGTERM);
  if (ending == Ending::interrupt) game.signal(SIGINT);
  EXPECT_EQ(game.wait(), 0);
  const auto atExit = game.readLine(ChildProcess::Stream::out);
  ASSERT_TRUE(atExit) << game.rest(ChildProcess::Stream::err);

  const nlohmann::json before = nlohmann::json::parse(*during);
  EXPECT_TRUE(before["board"].empty()) << "the block has broken";
  EXPECT_GT(before["balls"].get<int>(), 0) << "the volley still flies";
  EXPECT_EQ(before["prefs"]["b"], 1);
  EXPECT_EQ(before["prefs"]["j"], 1);

  const nlohmann::json after = nlohmann::json::parse(*atExit);
  EXPECT_EQ(after["prefs"]["b"], 2) << "the cleared level is credited";
  EXPECT_EQ(after["prefs"]["j"], 0);
  EXPECT_GE(after["star"].get<int>(), 1);
  EXPECT_EQ(after["prefs"]["1"], after["star"]);
}

INSTANTIATE_TEST_SUITE_P(Endings, QuitTest,
                         ::testing::Values(QuitCase{"frames", Ending::frames}, QuitCase{"seconds", Ending::seconds},
                                           QuitCase{"script", Ending::scriptQuit},
                                           QuitCase{"sigterm", Ending::terminate},
                                           QuitCase{"sigint", Ending::interrupt}),
                         [](const auto& ending) { return std::string(ending.param.what); });

}  // namespace
}  // namespace qv::test
