// What one analytics event costs the frame that logs it: formatting, the log file's append, and the
// endpoint queue's in-memory push (its disk write is once a frame and measured with it, per 10 events).

#include "platform/net/HttpClient.h"
#include "platform/services/DesktopAnalyticsLog.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quintavel-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
  return pattern;
}

void run(benchmark::State& state, bool withEndpoint) {
  const auto folder = freshFolder();
  {
    qv::HttpClient http;
    qv::DesktopAnalyticsLogOptions options;
    options.dataDir = folder;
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
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

void BM_AnalyticsEvent(benchmark::State& state) { run(state, false); }
void BM_AnalyticsEventWithEndpoint(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_AnalyticsEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnalyticsEventWithEndpoint)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
