// One frame of a full board: 81 numbered blocks from one atlas, 500 balls and the two aim lines, drawn
// through SDL's software renderer at 540 × 960. Reports the time per frame, the draw calls (each one a
// texture switch) and the heap allocations per frame once warmed up. Block numbers change every frame,
// as they do under a volley, and the balls move.

#include "platform/backend/Backend.h"
#include "platform/backend/headless/SoftwareCanvas.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ArtKit.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "scenes/PieceArt.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Paints every frame into an offscreen surface, keeping the textures uploaded between frames.
class SoftwareFrames : public qv::Backend {
 public:
  // With paint false, present() returns without rasterizing, so a run then times only the engine's
  // frame and the building of its draw list.
  explicit SoftwareFrames(bool paint) : paint_(paint) {}
  void pumpEvents(qv::Engine&) override {}
  float frameSeconds() override { return 1.0f / 60.0f; }
  qv::OutputSize outputSize() const override { return {540, 960}; }
  void present(const qv::RenderFrame& frame) override {
    if (paint_) canvas_.paint(frame, true);
  }
  bool screenshot(const qv::RenderFrame&, const std::filesystem::path&) override { return false; }

 private:
  bool paint_;
  // Matches outputSize(), so a frame laid out for 540 × 960 fills the surface it is painted on.
  qv::SoftwareCanvas canvas_{540, 960};
};

// Non-owning pointers to what buildBoard creates through the engine. They are usable only while
// that engine lives and the objects stay in it.
struct Board {
  std::vector<qv::WorldText*> numbers;
  std::vector<qv::SceneObject*> balls;
};

Board buildBoard(qv::Engine& engine, qv::RenderSystem& render) {
  qv::Atlas atlas;
  const int block = atlas.add(PieceArt::block(128));
  const int triangle = atlas.add(PieceArt::triangle(TriangleCorner::bottomLeft, 128));
  const int ball = atlas.add(qv::ArtKit::ball(48));
  const int dot = atlas.add(qv::ArtKit::particle(32));
  atlas.pack(2048);
  const qv::TextureHandle texture = render.textures().add(atlas.image());
  render.sortingLayers().set({"Default", "Pieces", "Effects"});

  auto& camera = engine.createObject("Main Camera").addComponent<qv::Camera>();
  camera.setOrthographicSize(4.7f * 16.0f / 9.0f);

  Board board;
  for (int i = 0; i < 81; ++i) {
    qv::SceneObject& piece = engine.createObject("block");
    const int column = i % 9;
    const int row = i / 9;
    piece.transform().setPosition({4.0f - static_cast<float>(column), -3.41f + static_cast<float>(row), 0});
    auto& look = piece.addComponent<qv::SpriteRenderer>();
    look.setSprite(qv::TextureStore::sprite(texture, atlas, i % 5 == 0 ? triangle : block));
    look.setSize({1, 1});
    look.setColor(PieceArt::blockColor(static_cast<BlockColor>(i % 8)));
    look.setSortingLayerName("Pieces");
    auto& number = engine.createObject("text", &piece).addComponent<qv::WorldText>();
    number.setText(std::to_string(i + 1));
    number.setFontSize(0.42f);
    number.setShadow({0, 0, 0, 0.35f}, {0.02f, 0.05f});
    number.setSortingLayerName("Pieces");
    number.setSortingOrder(1);
    board.numbers.push_back(&number);
  }
  for (int i = 0; i < 500; ++i) {
    qv::SceneObject& b = engine.createObject("ball");
    auto& look = b.addComponent<qv::SpriteRenderer>();
    look.setSprite(qv::TextureStore::sprite(texture, atlas, ball));
    look.setSize({0.26f, 0.26f});
    look.setSortingLayerName("Effects");
    board.balls.push_back(&b);
  }
  for (int i = 0; i < 2; ++i) {
    auto& line = engine.createObject(i == 0 ? "lineRenderer1" : "lineRenderer2").addComponent<qv::LineRenderer>();
    line.setPositionCount(2);
    line.setPosition(0, {0.6f, -5.3f, 0});
    line.setPosition(1, {-4.37f, -2.1f + static_cast<float>(i) * 2, 0});
    line.setWidth(0.13f);
    line.setSprite(qv::TextureStore::sprite(texture, atlas, dot), 0.26f);
    line.setSortingLayerName("Effects");
  }
  return board;
}

// Everything here follows from the frame number and the index, with no random source, so the same
// frame number gives the same board in both benchmarks.
void moveAll(Board& board, std::int64_t frame, std::array<std::string, 100>& labels) {
  for (std::size_t i = 0; i < board.balls.size(); ++i) {
    // Each ball runs 0.37 rad ahead of the one before it and advances 0.02 rad per frame. The
    // factor 1.3 keeps y out of step with x, so the balls spread out instead of sharing one line.
    // Ball 0 at frame 50 has t = 1 and sits near (3.62, 4.08).
    const float t = static_cast<float>(frame) * 0.02f + static_cast<float>(i) * 0.37f;
    board.balls[i]->transform().setPosition({4.3f * std::sin(t), 0.5f + 4.8f * std::sin(t * 1.3f + 1.0f), 0});
  }
  for (std::size_t i = 0; i < board.numbers.size(); ++i) {
    // The index wraps at 100 and moves on by one each frame, so a block's text differs from its
    // previous one. Frame 95 with block 80 gives 175 % 100 = 75, the label "76". Taking ready-made
    // labels keeps number formatting out of the timed loop.
    board.numbers[i]->setText(labels[static_cast<std::size_t>(frame + static_cast<std::int64_t>(i)) % labels.size()]);
  }
}

void runFrames(benchmark::State& state, bool paint) {
  SoftwareFrames backend(paint);  // outlives the engine, whose textures it holds
  qv::test::TempDir data, assets;
  qv::Engine engine({data.path(), assets.path()});
  auto& render = engine.addSystem(std::make_unique<qv::RenderSystem>());
  render.setBackend(&backend);
  Board board = buildBoard(engine, render);
  std::array<std::string, 100> labels;
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = std::to_string(i + 1);

  // The count runs on from the warm-up into the timed loop, so the first measured frame also
  // brings new numbers and positions.
  std::int64_t frame = 0;
  for (int i = 0; i < 10; ++i) {  // warm up: textures, glyphs, list capacity
    moveAll(board, ++frame, labels);
    engine.frame(1.0f / 60.0f);
  }
  // Both counters are running totals. Reading them after the warm-up leaves scene building and
  // first uploads out of the per-frame figures.
  const auto allocationsBefore = qv_bench_allocations();
  const auto uploadsBefore = render.textures().uploadCount();
  std::int64_t frames = 0;
  double batches = 0;
  for (auto _ : state) {
    moveAll(board, ++frame, labels);
    engine.frame(1.0f / 60.0f);
    batches += render.stats().batches;
    ++frames;
  }
  const double n = static_cast<double>(frames);
  state.counters["texture_switches_per_frame"] = batches / n;
  state.counters["allocs_per_frame"] = static_cast<double>(qv_bench_allocations() - allocationsBefore) / n;
  state.counters["uploads_per_frame"] = static_cast<double>(render.textures().uploadCount() - uploadsBefore) / n;
  // Taken from the last frame only, unlike the averaged counters above.
  state.counters["triangles"] = render.stats().triangles;
}

// The gap between this time and RenderFrameListOnly's is the cost of rasterizing, since the two
// runs differ only in the paint flag.
void RenderFrameSoftware(benchmark::State& state) { runFrames(state, true); }
void RenderFrameListOnly(benchmark::State& state) { runFrames(state, false); }

BENCHMARK(RenderFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderFrameListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
