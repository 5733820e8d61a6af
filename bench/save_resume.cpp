// Building and keeping the board in the running game scene: a new-level start (parse, 81 placements),
// the frame that saves a 90-cell board (SaveGame and the store's end-of-frame commit, alone and inside a
// whole frame of the scene), and a resume (LoadGame with its checks, 81 placements). Each lands on a frame
// of play, so each should stay well under a millisecond.

#include "platform/prefs/Preferences.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "support/AllocationCounter.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <benchmark/benchmark.h>

namespace {

// A level of 90 cells: every block kind with numbers up to three digits, a full window and a row more.
void startNinetyCells(qv::test::GameHarness& h) {
  h.writeBallCounts("20");
  std::map<int, std::pair<int, int>> cells;
  for (int i = 0; i < 90; ++i) cells[i] = {1 + i % 10, 5 + 7 * i};
  h.writeLevel(1, qv::test::levelText(cells, 90));
  h.startGame(1);
  h.step();
}

void countAllocations(benchmark::State& state, std::uint64_t allocations) {
  state.counters["allocs_per_op"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// SaveGame and the commit that stores its keys, as at the end of the frame of a board advance.
void SaveAndCommit(benchmark::State& state) {
  qv::test::GameHarness h;
  startNinetyCells(h);
  GameControll& game = h.game();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    ++game.score;  // every save writes something new
    const auto before = qv_bench_allocations();
    game.SaveGame();
    h.engine().prefs().commit();
    allocations += qv_bench_allocations() - before;
  }
  state.counters["chars"] = static_cast<double>(game.strKey.size() + game.strValue.size());
  countAllocations(state, allocations);
}
BENCHMARK(SaveAndCommit)->Unit(benchmark::kMicrosecond);

// A whole frame of the game scene (physics, updates, the screen UI, drawing into the list, the commit)
// with a save in it, against the same frame without.
void FrameThatSaves(benchmark::State& state) {
  qv::test::GameHarness h;
  startNinetyCells(h);
  GameControll& game = h.game();
  const bool saves = state.range(0) != 0;
  for (auto _ : state) {
    ++game.score;
    if (saves) game.SaveGame();
    h.step();
  }
  state.SetLabel(saves ? "with a save" : "without");
}
BENCHMARK(FrameThatSaves)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Clears the board, then times `rebuild` putting it back.
template <class Rebuild>
void timeBoardRebuild(benchmark::State& state, Rebuild rebuild) {
  qv::test::GameHarness h;
  startNinetyCells(h);
  GameControll& game = h.game();
  ObjectPoolerManager& pools = *ObjectPoolerManager::Instance;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pools.OffAllObject();
    state.ResumeTiming();
    const auto before = qv_bench_allocations();
    rebuild(game);
    allocations += qv_bench_allocations() - before;
  }
  state.counters["pieces"] = static_cast<double>(game.loaded);
  countAllocations(state, allocations);
}

// StartPlay of the 90-cell level: the text parsed into the cell list and 81 pieces placed from the pools.
void NewLevelStart(benchmark::State& state) {
  timeBoardRebuild(state, [](GameControll& game) { game.StartPlay(); });
}
BENCHMARK(NewLevelStart)->Unit(benchmark::kMicrosecond);

// LoadGame on the saved 90-cell board: the strict checks, the lines read back and 81 pieces placed.
void Resume(benchmark::State& state) {
  timeBoardRebuild(state, [](GameControll& game) { game.LoadGame(); });
}
BENCHMARK(Resume)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
