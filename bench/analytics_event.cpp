// What one analytics event costs the frame that sends it, on the path the game uses: the Analytics
// facade, bound as the game binds it, into the provider the application's systems make from the
// settings: formatting, the log file's append, and with the endpoint the queue's in-memory push (its
// disk write is once a frame and measured with it, per 10 events).

#include "platform/services/DesktopAnalyticsLog.h"
#include "scenes/Game.h"
#include "services/Analytics.h"
#include "support/AllocationCounter.h"
#include "support/GameHarness.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void run(benchmark::State& state, const std::string& settings) {
  qv::test::GameHarness harness(0, settings, qv::test::AnalyticsProvider::desktop);
  installGame(harness.engine(), GameLaunch{});
  // No frames run, so the endpoint is never polled and nothing is sent; the queue still takes every event.
  qv::DesktopAnalyticsLog& provider = *harness.engine().system<qv::DesktopAnalyticsLog>();
  int events = 0;
  const std::uint64_t allocationsBefore = qv_bench_allocations();
  for (auto _ : state) {
    Analytics::logEventLevel("game_win_level", 12);
    if (++events % 10 == 0) provider.flush();
  }
  state.counters["allocs/event"] = benchmark::Counter(static_cast<double>(qv_bench_allocations() - allocationsBefore) /
                                                      static_cast<double>(events ? events : 1));
}

void BM_AnalyticsEvent(benchmark::State& state) { run(state, ""); }
void BM_AnalyticsEventWithEndpoint(benchmark::State& state) {
  run(state, R"({"analytics.endpoint": "http://127.0.0.1:9/events"})");
}

}  // namespace

BENCHMARK(BM_AnalyticsEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalyticsEventWithEndpoint)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
