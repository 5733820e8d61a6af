// One frame of the level map over 500 levels (as many as ship) and 1000 while a finger flings it from the bottom to the
// top and back: input, update, layout and drawing through SDL's software renderer at 540 × 960 (and once without
// drawing). Reports the time per frame, the heap allocations per frame (operator new and SDL's allocator), the row
// objects made after the map opened, and the row refills against the rows that entered the view.

#include "app/EngineSystems.h"
#include "game/DataString.h"
#include "platform/backend/Backend.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/backend/headless/SoftwareCanvas.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollView.h"
#include "scenes/Game.h"
#include "scenes/GameArt.h"
#include "scenes/LevelMap.h"
#include "screens/LevelList.h"
#include "support/AllocationCounter.h"
#include "support/LevelFixture.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int kMapScene = 2;
constexpr qv::OutputSize kOutput{540, 960};

// SDL's own allocations, counted through its memory functions.
std::atomic<std::uint64_t> sdlAllocations{0};
SDL_malloc_func sdlMalloc = nullptr;
SDL_calloc_func sdlCalloc = nullptr;
SDL_realloc_func sdlRealloc = nullptr;
SDL_free_func sdlFree = nullptr;

void* countedMalloc(size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return sdlMalloc(size);
}
void* countedCalloc(size_t count, size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return sdlCalloc(count, size);
}
void* countedRealloc(void* block, size_t size) {
  sdlAllocations.fetch_add(1, std::memory_order_relaxed);
  return sdlRealloc(block, size);
}
void countedFree(void* block) { sdlFree(block); }

void countSdlAllocations() {
  if (sdlMalloc) return;
  SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
  SDL_SetMemoryFunctions(countedMalloc, countedCalloc, countedRealloc, countedFree);
}

// Paints every frame into an offscreen surface, keeping the textures uploaded between frames.
class SoftwareFrames : public qv::Backend {
 public:
  explicit SoftwareFrames(bool paint) : paint_(paint) {}
  void pumpEvents(qv::Engine& engine) override {
    if (auto* input = engine.system<qv::Input>())
      input->setViewport(qv::Viewport::whole(kOutput.width, kOutput.height));
  }
  float frameSeconds() override { return 1.0f / 60.0f; }
  qv::OutputSize outputSize() const override { return kOutput; }
  void present(const qv::RenderFrame& frame) override {
    if (paint_) canvas_.paint(frame, true);
  }
  bool screenshot(const qv::RenderFrame&, const std::filesystem::path&) override { return false; }

 private:
  bool paint_;
  qv::SoftwareCanvas canvas_{kOutput.width, kOutput.height};
};

void writeLevels(const qv::test::TempDir& assets, int levels) {
  std::filesystem::create_directories(assets.path() / "levels");
  std::string counts;
  for (int level = 1; level <= levels; ++level) {
    assets.write("levels/mapdata" + std::to_string(level) + ".txt", qv::test::levelText({{0, {1, level}}}, 9));
    counts += std::to_string(10 + level % 9) + (level < levels ? "\n" : "");
  }
  assets.write("levels/ball_starting.txt", counts);
}

// A finger that flings the map: three quick strokes of the same direction, then lets it glide; it turns
// round at either end.
class Finger {
 public:
  Finger(qv::Input& input, const qv::Canvas& canvas) : input_(input), canvas_(canvas) {}

  void beforeFrame(const qv::ScrollView& scroll, float& turned) {
    float lowest = 0, highest = 0;
    scroll.range(lowest, highest);
    const float offset = scroll.contentOffset();
    if (upwards_ && offset >= highest - 1) upwards_ = false, turned += 1;
    if (!upwards_ && offset <= lowest + 1) upwards_ = true, turned += 1;
    const int phase = frame_++ % 12;
    // The content follows the finger: moving it down the screen shows higher rows.
    const float step = upwards_ ? 130.0f : -130.0f;
    if (phase == 0) push(qv::PointerPhase::Down, 0);
    if (phase >= 1 && phase <= 4) push(qv::PointerPhase::Move, step * static_cast<float>(phase));
    if (phase == 5) push(qv::PointerPhase::Up, step * 4);
  }

 private:
  void push(qv::PointerPhase phase, float dy) {
    const qv::UiRect at = canvas_.toScreen({540, 900 - dy, 0, 0});
    input_.pushPointer(phase, 1, {at.x, at.y});
  }

  qv::Input& input_;
  const qv::Canvas& canvas_;
  bool upwards_ = true;
  int frame_ = 0;
};

// The rows of the list standing at least partly in the view.
void visibleRows(const qv::RecyclingList& list, float view, int& first, int& last) {
  first = static_cast<int>(std::floor(list.contentOffset() / list.rowHeight()));
  last = static_cast<int>(std::floor((list.contentOffset() + view) / list.rowHeight()));
}

void runFling(benchmark::State& state, bool paint) {
  countSdlAllocations();
  SoftwareFrames backend(paint);  // outlives the engine, whose textures it holds
  qv::test::TempDir data, assets;
  writeLevels(assets, static_cast<int>(state.range(0)));
  qv::Engine engine({data.path(), assets.path()});
  qv::SystemsSetup setup;
  setup.audio = std::make_unique<qv::HeadlessAudioDevice>(engine.time());
  qv::RenderSystem& render = qv::addEngineSystems(engine, std::move(setup));
  render.setBackend(&backend);
  installGame(engine, GameLaunch{});
  engine.prefs().setInt(DataString::levelUnlock, 500);
  for (int level = 1; level < 500; ++level) engine.prefs().setInt(std::to_string(level), level % 4);
  qv::Canvas* canvas = nullptr;
  engine.registerScene(kMapScene, [&canvas](qv::Engine& e) {
    qv::SceneObject& root = e.createObject("Canvas");
    canvas = &root.addComponent<qv::Canvas>();
    buildLevelMap(e, *e.system<GameArt>(), root).setActive(true);
  });
  engine.loadScene(kMapScene);
  for (int i = 0; i < 3; ++i) {
    backend.pumpEvents(engine);
    engine.frame(backend.frameSeconds());
  }
  LevelList& map = *LevelList::current;
  qv::RecyclingList& list = *map.list;
  const auto& scroll = *list.object().getComponent<qv::ScrollView>();
  int refills = 0;
  list.setRefill([&map, &refills](qv::SceneObject& row, int r) {
    ++refills;
    map.refill(row, r);
  });
  list.setContentOffset(0);
  Finger finger(*engine.system<qv::Input>(), *canvas);
  const float view = scroll.rectTransform()->currentSize().y;
  float turned = 0;
  for (int i = 0; i < 240; ++i) {  // warm up: one stretch of flinging, textures, glyphs, list capacity
    finger.beforeFrame(scroll, turned);
    backend.pumpEvents(engine);
    engine.frame(backend.frameSeconds());
  }

  const std::size_t rowsBefore = list.rowObjects().size();
  const std::size_t objectsBefore = engine.objects().size();
  const auto newBefore = qv_bench_allocations();
  const auto sdlBefore = sdlAllocations.load();
  refills = 0;
  turned = 0;
  int first = 0, last = 0;
  visibleRows(list, view, first, last);
  long entered = 0;
  double travelled = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const float before = list.contentOffset();
    finger.beforeFrame(scroll, turned);
    backend.pumpEvents(engine);
    engine.frame(backend.frameSeconds());
    travelled += std::fabs(list.contentOffset() - before);
    int nowFirst = 0, nowLast = 0;
    visibleRows(list, view, nowFirst, nowLast);
    for (int r = nowFirst; r <= nowLast; ++r) entered += r < first || r > last;
    first = nowFirst;
    last = nowLast;
    ++frames;
  }
  const double n = static_cast<double>(frames);
  state.counters["allocs_per_frame"] = static_cast<double>(qv_bench_allocations() - newBefore) / n;
  state.counters["sdl_allocs_per_frame"] = static_cast<double>(sdlAllocations.load() - sdlBefore) / n;
  state.counters["new_rows"] = static_cast<double>(list.rowObjects().size() - rowsBefore);
  state.counters["new_objects"] = static_cast<double>(engine.objects().size()) - static_cast<double>(objectsBefore);
  state.counters["row_objects"] = static_cast<double>(list.rowObjects().size());
  state.counters["refills_per_frame"] = refills / n;
  state.counters["rows_entering_per_frame"] = static_cast<double>(entered) / n;
  state.counters["rows_scrolled_per_frame"] = travelled / list.rowHeight() / n;
  state.counters["ends_reached"] = turned;
  state.counters["triangles"] = render.stats().triangles;
  state.counters["texture_switches_per_frame"] = render.stats().batches;
}

// Drawn through SDL's software renderer, and without drawing (input, update and layout only).
void LevelMapFling(benchmark::State& state) { runFling(state, true); }
void LevelMapFlingListOnly(benchmark::State& state) { runFling(state, false); }

BENCHMARK(LevelMapFling)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3000);
BENCHMARK(LevelMapFlingListOnly)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace
BENCHMARK_MAIN();
