// What the frame's network poll costs: the common frame with nothing in flight, and a frame with five
// transfers waiting on a loopback server; then whole engine frames with the HTTP client and the remote
// configuration as the app adds them, with no transfer and with the remote-settings fetch in flight.
// Allocations are counted for our code (operator new) and for curl's own allocator apart.

#include "platform/core/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RemoteConfig.h"
#include "support/AllocationCounter.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::atomic<std::uint64_t> curlAllocations{0};

void* curlMalloc(std::size_t size) {
  curlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void* curlRealloc(void* block, std::size_t size) {
  curlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::realloc(block, size);
}
void* curlCalloc(std::size_t count, std::size_t size) {
  curlAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::calloc(count, size);
}
char* curlStrdup(const char* text) {
  curlAllocations.fetch_add(1, std::memory_order_relaxed);
  return strdup(text);
}

// Before any client exists, so curl's later global init keeps these counting hooks.
const bool curlCounted =
    curl_global_init_mem(CURL_GLOBAL_DEFAULT, curlMalloc, std::free, curlRealloc, curlStrdup, curlCalloc) == CURLE_OK;

struct Counts {
  std::uint64_t ours = qv_bench_allocations();
  std::uint64_t curl = curlAllocations.load();
};

void report(benchmark::State& state, const Counts& before) {
  state.counters["allocs/poll"] =
      benchmark::Counter(static_cast<double>(qv_bench_allocations() - before.ours), benchmark::Counter::kAvgIterations);
  state.counters["curl allocs/poll"] =
      benchmark::Counter(static_cast<double>(curlAllocations.load() - before.curl), benchmark::Counter::kAvgIterations);
}

void BM_PollNothingInFlight(benchmark::State& state) {
  qv::HttpClient http;
  const Counts before;
  for (auto _ : state) http.poll();
  report(state, before);
}
BENCHMARK(BM_PollNothingInFlight);

void BM_PollFiveWaitingTransfers(benchmark::State& state) {
  if (!curlCounted) state.SkipWithError("curl's allocator hooks are not in place");
  qv::test::LoopbackServer server;
  server.routes().Get("/hold", [&server](const httplib::Request&, httplib::Response& res) {
    server.waitForRelease(120s);
    res.set_content("done", "text/plain");
  });
  server.start();

  qv::HttpClient http;
  qv::HttpLimits patient;
  patient.timeoutMs = 600000;
  patient.lowSpeedBytesPerSecond = 0;
  patient.lowSpeedSeconds = 0;
  int answered = 0;
  std::vector<qv::HttpRequest> requests;
  requests.reserve(5);
  for (int i = 0; i < 5; ++i) {
    requests.push_back(http.get(
        server.url("/hold"), [&](qv::HttpResponse&&) { ++answered; }, patient));
  }
  // Let the connections open and the requests go out, so the timed polls only wait.
  for (int i = 0; i < 200; ++i) {
    http.waitForActivity(1);
    http.poll();
  }

  const Counts before;
  for (auto _ : state) http.poll();
  report(state, before);
  state.counters["in flight"] = static_cast<double>(http.transfersInFlight());
  if (answered != 0) state.SkipWithError("a held transfer ended during the run");
  server.release();
}
BENCHMARK(BM_PollFiveWaitingTransfers)->Unit(benchmark::kMicrosecond);

// An engine with the client polled in its input stage and the remote configuration started on `url`.
struct NetworkedEngine {
  explicit NetworkedEngine(const std::string& url) {
    qv::EngineConfig config;
    config.dataDir = data.path();
    config.assetsDir = assets.path();
    engine = std::make_unique<qv::Engine>(config);
    http = &engine->addSystem(std::make_unique<qv::HttpClient>());
    qv::RemoteConfigSources sources;
    sources.cacheFile = data.path() / "remote_config.json";
    sources.url = url;
    sources.limits.timeoutMs = 600000;
    sources.limits.lowSpeedBytesPerSecond = 0;
    sources.limits.lowSpeedSeconds = 0;
    remote = &engine->addSystem(std::make_unique<qv::RemoteConfig>(*http, sources));
    remote->addInt("ball_bonus", 0, 0, 100);
    remote->start();
    for (int i = 0; i < 200; ++i) {  // warm up: the request goes out, the frame's lists reach their size
      http->waitForActivity(1);
      engine->frame(1.0f / 60.0f);
    }
  }
  qv::test::TempDir data, assets;
  std::unique_ptr<qv::Engine> engine;
  qv::HttpClient* http = nullptr;
  qv::RemoteConfig* remote = nullptr;
};

void reportFrames(benchmark::State& state, const Counts& before) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(qv_bench_allocations() - before.ours), benchmark::Counter::kAvgIterations);
  state.counters["curl allocs/frame"] =
      benchmark::Counter(static_cast<double>(curlAllocations.load() - before.curl), benchmark::Counter::kAvgIterations);
}

void BM_FrameNoTransfer(benchmark::State& state) {
  NetworkedEngine run("");
  const Counts before;
  for (auto _ : state) run.engine->frame(1.0f / 60.0f);
  reportFrames(state, before);
}
BENCHMARK(BM_FrameNoTransfer)->Unit(benchmark::kMicrosecond);

void BM_FrameRemoteFetchInFlight(benchmark::State& state) {
  if (!curlCounted) state.SkipWithError("curl's allocator hooks are not in place");
  qv::test::LoopbackServer server;
  server.routes().Get("/remote", [&server](const httplib::Request&, httplib::Response& res) {
    server.waitForRelease(120s);
    res.set_content(R"({"ball_bonus": 3})", "application/json");
  });
  server.start();
  NetworkedEngine run(server.url("/remote"));
  const Counts before;
  for (auto _ : state) run.engine->frame(1.0f / 60.0f);
  reportFrames(state, before);
  if (!run.remote->fetching()) state.SkipWithError("the held fetch ended during the run");
  server.release();
}
BENCHMARK(BM_FrameRemoteFetchInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
