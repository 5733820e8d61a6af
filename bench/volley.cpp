// One volley of 200 balls into a full board, headless, from the release to the end of the turn: how many
// simulated seconds run per wall second, and the heap allocations per frame while the volley runs. The
// level sizes the pools before play; the measured volleys follow a first one that fills what a first use does.

#include "game/Layout.h"
#include "pieces/Item.h"
#include "platform/ui/PointerArea.h"
#include "play/BallControll.h"
#include "play/GameControll.h"
#include "pools/ObjectPoolerManager.h"
#include "support/AllocationCounter.h"
#include "support/GameHarness.h"
#include "support/LevelFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

namespace {

constexpr int kBalls = 200;
constexpr int kValue = 999;  // three digits, as on a late board; no block breaks within a volley

struct VolleyFigures {
  int frames = 0;
  std::uint64_t allocations = 0;  // from the first frame after the release to the end of the turn
  std::uint64_t worstFrame = 0;
};

// Releases a volley at `aim` and follows it to the end of its turn, counting what each frame allocates.
VolleyFigures fireAndFollow(qv::test::GameHarness& h, qv::Vec2 aim) {
  GameControll& game = h.game();
  qv::UiPointer finger;
  finger.primary = true;
  finger.world = aim;
  game.touchArea->pointerDown(finger);
  game.touchArea->pointerUp(finger, true);
  VolleyFigures figures;
  while (!game.ballEnd && figures.frames < 60 * 120) {
    const auto before = qv_bench_allocations();
    h.step();
    const auto made = qv_bench_allocations() - before;
    figures.allocations += made;
    figures.worstFrame = std::max(figures.worstFrame, made);
    ++figures.frames;
  }
  return figures;
}

VolleyFigures playVolley(qv::test::GameHarness& h) {
  const VolleyFigures figures = fireAndFollow(h, {0.7f, 0});
  GameControll& game = h.game();
  // Keep the board full and where it is: no advance, the next volley leaves from the same point.
  game.stopAllRoutines();
  game.endTurn = true;
  game.posBallFirst = {0, layout::kLaunchLineY};
  for (qv::SceneObject* pool : ObjectPoolerManager::Instance->object().children()) {
    for (qv::SceneObject* piece : pool->children()) {
      if (Item* block = piece->getComponent<Item>()) {
        block->value = kValue;
        block->ShowValue();
      }
    }
  }
  return figures;
}

void Volley200(benchmark::State& state) {
  qv::test::GameHarness h;
  h.writeBallCounts(std::to_string(kBalls));
  std::map<int, std::pair<int, int>> cells;
  for (int i = 0; i < 81; ++i) cells[i] = {1 + i % 6, kValue};  // squares, doubled squares and triangles
  h.writeLevel(1, qv::test::levelText(cells, 81));
  h.startGame(1);
  h.step();
  playVolley(h);  // the first use of every scratch buffer

  VolleyFigures total;
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const VolleyFigures figures = playVolley(h);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total.frames += figures.frames;
    total.allocations += figures.allocations;
    total.worstFrame = std::max(total.worstFrame, figures.worstFrame);
  }
  const double simulated = total.frames / 60.0;
  state.counters["frames_per_volley"] = static_cast<double>(total.frames) / static_cast<double>(state.iterations());
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["allocs_per_frame"] = static_cast<double>(total.allocations) / total.frames;
  state.counters["worst_frame_allocs"] = static_cast<double>(total.worstFrame);
}
BENCHMARK(Volley200)->Unit(benchmark::kMillisecond);

// A volley that breaks most of a board of low numbers and bombs: the points rising from every break, the
// chain counter, the blasts, the shards and the shake all run, and a frame still allocates nothing.
void VolleyBreakingABoard(benchmark::State& state) {
  qv::test::GameHarness h;
  h.writeBallCounts(std::to_string(kBalls));
  std::map<int, std::pair<int, int>> cells;
  for (int i = 18; i < 81; ++i) cells[i] = {i % 5 == 0 ? 7 + i % 4 : 1 + i % 6, 2 + i % 9};
  h.writeLevel(1, qv::test::levelText(cells, 81));
  h.startGame(1);
  h.step();
  const auto freshBoard = [&] {
    h.game().StartPlay();
    h.step(120);  // past the stage banner
  };
  fireAndFollow(h, {0.7f, 0});  // the first use of every scratch buffer
  VolleyFigures total;
  int broken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    freshBoard();
    state.ResumeTiming();
    const VolleyFigures figures = fireAndFollow(h, {0.7f, 0});
    total.frames += figures.frames;
    total.allocations += figures.allocations;
    total.worstFrame = std::max(total.worstFrame, figures.worstFrame);
    broken += h.game().score > 0;
  }
  state.counters["volleys_that_broke_blocks"] = broken;
  state.counters["allocs_per_frame"] = static_cast<double>(total.allocations) / total.frames;
  state.counters["worst_frame_allocs"] = static_cast<double>(total.worstFrame);
}
BENCHMARK(VolleyBreakingABoard)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
