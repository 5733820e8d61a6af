// One frame of the engine with 10,000 routines waiting: how long the scheduler takes, and that
// waiting routines cost no heap allocation per frame.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

// Adds nothing to the base class; it is there because routines are started through a component.
struct Host : qv::Component {};

// A wait of 1e9 seconds is over 31 years, so after its first suspension the routine stays asleep
// throughout the benchmark.
qv::Routine waitsForever() {
  while (true) co_await qv::WaitSeconds{1e9f};
}
// The reference is kept in the coroutine, so the int must still exist whenever the routine is
// resumed.
qv::Routine yieldsEveryFrame(int& counter) {
  while (true) {
    ++counter;
    co_await qv::NextFrame{};
  }
}

void RoutinesFrame(benchmark::State& state) {
  qv::test::TempDir data, assets;
  qv::Engine engine({data.path(), assets.path()});
  Host& host = engine.createObject("host").addComponent<Host>();
  const int waiting = static_cast<int>(state.range(0));
  int counter = 0;
  for (int i = 0; i < waiting; ++i) { host.startRoutine(i % 2 ? waitsForever() : yieldsEveryFrame(counter)); }
  for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60.0f);  // warm up

  const auto before = qv_bench_allocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine.frame(1.0f / 60.0f);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(qv_bench_allocations() - before) / static_cast<double>(frames);
  state.counters["routines"] = static_cast<double>(engine.routines().count());
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(RoutinesFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
