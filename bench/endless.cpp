// A 500-turn endless run played by the strong bot, headless: the heap allocations per frame once the run is
// under way (the frames of a volley, and the worst frame, which is a turn's end: the new row, the save), and
// how far the resident memory grows from turn 100 to turn 500. The run starts with many balls, and each time a
// block reaches the line the bench takes the continue, so the bot outlives 500 turns.

#include "game/PlayState.h"
#include "platform/core/SceneObject.h"
#include "play/GameControll.h"
#include "scenes/Game.h"
#include "support/AllocationCounter.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>

namespace {

constexpr int kTurns = 500;
constexpr int kSteadyFrom = 100;  // the pools and the lists have met a full board by then
constexpr int kStartBalls = 200;

long residentKib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

void Endless500(benchmark::State& state) {
  for (auto _ : state) {
    qv::test::GameHarness h(11);
    h.writeBallCounts("3");
    h.writeLevel(1, qv::test::levelText({{40, {1, 5}}}, 81));
    GameLaunch launch;
    launch.endless = true;
    launch.autoplay = BotSkill::strong();
    h.startGame(launch);
    GameControll::totalBall = kStartBalls;
    std::uint64_t volleyAllocations = 0, worstFrame = 0;
    long volleyFrames = 0, frames = 0, rssAtSteady = 0;
    while (h.game().endlessRun().turn() < kTurns && frames < 60L * 60 * 60 * 6) {
      const bool steady = h.game().endlessRun().turn() >= kSteadyFrom;
      if (steady && rssAtSteady == 0) rssAtSteady = residentKib();
      GameControll& game = h.game();
      if ((game.panelEndgame && game.panelEndgame->activeSelf()) ||
          (game.panelContinue && game.panelContinue->activeSelf()))
        game.FinishAds();
      const bool inVolley = !game.ballEnd;
      const auto before = qv_bench_allocations();
      h.step();
      const auto made = qv_bench_allocations() - before;
      ++frames;
      if (!steady) continue;
      worstFrame = std::max(worstFrame, made);
      if (inVolley && !h.game().ballEnd) {
        volleyAllocations += made;
        ++volleyFrames;
      }
    }
    state.counters["turns"] = h.game().endlessRun().turn();
    state.counters["volley_allocs_per_frame"] =
        volleyFrames ? static_cast<double>(volleyAllocations) / static_cast<double>(volleyFrames) : -1;
    state.counters["worst_frame_allocs"] = static_cast<double>(worstFrame);
    state.counters["rss_growth_kib_100_to_500"] = static_cast<double>(residentKib() - rssAtSteady);
  }
}
BENCHMARK(Endless500)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
