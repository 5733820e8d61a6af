// A new-level start in the running game scene: parse the level text and place 81 pieces from the pools.

#include "level/GameControll.h"
#include "pieces/ObjectPoolerManager.h"
#include "support/AllocationCounter.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <benchmark/benchmark.h>

namespace {

void NewLevelStart(benchmark::State& state) {
  qv::test::GameHarness h;
  h.writeBallCounts("20");
  std::map<int, std::pair<int, int>> cells;
  for (int i = 0; i < 90; ++i) cells[i] = {1 + i % 10, 5 + i};  // every block kind, a full window and a row more
  h.writeLevel(1, qv::test::levelText(cells, 90));
  h.startGame(1);
  GameControll& game = h.game();
  ObjectPoolerManager& pools = *ObjectPoolerManager::Instance;

  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pools.OffAllObject();
    state.ResumeTiming();
    const auto before = qv_bench_allocations();
    game.StartPlay();
    allocations += qv_bench_allocations() - before;
  }
  state.counters["pieces"] = static_cast<double>(game.loaded);
  state.counters["allocs_per_start"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(NewLevelStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
