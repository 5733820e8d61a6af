// What the end-of-frame commit of the preferences store costs: a frame that saves the game, and the
// common frame that wrote nothing.

#include "platform/prefs/Preferences.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

// A store in a fresh temp folder, removed afterwards; the store closes before its folder goes.
class TempStore {
 public:
  TempStore() : prefs_(folder_.path() / "prefs.sqlite3") {}
  qv::Preferences& prefs() { return prefs_; }

 private:
  qv::test::TempDir folder_;
  qv::Preferences prefs_;
};

// A 90-cell board line as the saved game writes it: numbers joined by commas.
std::string boardLine(std::mt19937& random, int maxValue) {
  std::string line;
  for (int cell = 0; cell < 90; ++cell) {
    if (cell > 0) line += ',';
    line += std::to_string(std::uniform_int_distribution<int>(0, maxValue)(random));
  }
  return line;
}

void setAllocationCounter(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(qv_bench_allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_SaveFrameCommit(benchmark::State& state) {
  TempStore store;
  qv::Preferences& prefs = store.prefs();
  std::mt19937 random(7);
  const std::string codes[2] = {boardLine(random, 24), boardLine(random, 24)};
  const std::string values[2] = {boardLine(random, 999), boardLine(random, 999)};
  int frame = 0;
  const auto save = [&] {
    const int turn = frame++ & 1;
    prefs.setInt("d", frame * 10);
    prefs.setInt("e", 12);
    prefs.setInt("f", 40 + turn);
    prefs.setInt("g", 900);
    prefs.setString("h", codes[turn]);
    prefs.setString("i", values[turn]);
    prefs.setInt("j", 1);
    prefs.setFloat("m", 0.25f * static_cast<float>(turn));
    prefs.setFloat("n", -5.445f);
    prefs.setInt("o", 12);
    prefs.setInt("b", 12);
    prefs.setInt("12", 2);
    prefs.commit();
  };
  save();  // the first save creates the keys; the steady state is every save after it
  save();
  const std::uint64_t before = qv_bench_allocations();
  for (auto _ : state) save();
  setAllocationCounter(state, before);
  state.counters["board chars"] = static_cast<double>(values[0].size());
}
BENCHMARK(BM_SaveFrameCommit);

void BM_CommitNothingPending(benchmark::State& state) {
  TempStore store;
  qv::Preferences& prefs = store.prefs();
  prefs.setInt("b", 3);
  prefs.commit();
  const std::uint64_t before = qv_bench_allocations();
  for (auto _ : state) benchmark::DoNotOptimize(prefs.commit());
  setAllocationCounter(state, before);
}
BENCHMARK(BM_CommitNothingPending);

}  // namespace

BENCHMARK_MAIN();
