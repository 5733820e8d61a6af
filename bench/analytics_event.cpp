// What one analytics event costs the frame that logs it: formatting, the log file's append, and the
// endpoint queue's in-memory push (its disk write is once a frame and measured with it, per 10 events).

#include "platform/net/HttpClient.h"
#include "platform/services/DesktopAnalyticsLog.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

void run(benchmark::State& state, bool withEndpoint) {
  const qv::test::TempDir folder;
  {
    qv::HttpClient http;
    qv::DesktopAnalyticsLogOptions options;
    options.dataDir = folder.path();
    options.runId = "bench";
    // Never polled, so nothing is sent; the queue still takes every event.
    if (withEndpoint) options.endpoint = "http://127.0.0.1:9/events";
    qv::DesktopAnalyticsLog analytics(&http, options);
    const qv::AnalyticsParams params{{"level_number", std::int64_t{12}}};
    int frame = 0;
    for (auto _ : state) {
      analytics.logEvent("game_win_level", params);
      if (++frame % 10 == 0) analytics.flush();
    }
  }
}

void BM_AnalyticsEvent(benchmark::State& state) { run(state, false); }
void BM_AnalyticsEventWithEndpoint(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_AnalyticsEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalyticsEventWithEndpoint)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
