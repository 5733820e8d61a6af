// One physics step of a crowded board: 81 static blocks on the 9x9 grid inside edge walls, a danger
// line and three rotator volumes, and balls in flight between the blocks (500, and 100 or 200, about the
// most a level reaches). Each count runs on both paths: our swept circles (swept=1) and Box2D's solver
// with its continuous pass (swept=0). PhysicsStep times the world's step alone, FrameStep a whole
// engine frame around it. Both report the heap allocations per steady-state step and the impacts
// (contacts begun) per step.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr float kBallRadius = 0.13f;
constexpr float kBallSpeed = 14;
constexpr float kBlockSize = 0.6f;  // leaves lanes between the blocks for the balls
constexpr float kLeft = -4.5f, kRight = 4.5f, kBottom = -5.5f, kTop = 5.1f;

qv::Vec2 blockCentre(int row, int column) { return {4.0f - column, -3.41f + row}; }

bool clearOfBlocks(qv::Vec2 p) {
  const float reach = kBlockSize / 2 + kBallRadius + 0.02f;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const qv::Vec2 d = p - blockCentre(r, c);
      if (std::abs(d.x) < reach && std::abs(d.y) < reach) return false;
    }
  }
  return true;
}

// Counts the contacts its ball begins.
struct ContactCounter : qv::Component {
  std::int64_t* count = nullptr;
  void onContactBegin(const qv::Contact&) override { ++*count; }
};

qv::PhysicsWorld& buildBoard(qv::Engine& engine, int balls, bool swept, std::int64_t& contacts) {
  auto bouncy = std::make_shared<qv::PhysicsMaterial>(1.0f, 0.0f);
  qv::PhysicsSettings settings;
  settings.sweptCircles = swept;
  qv::PhysicsWorld& world = engine.addSystem(std::make_unique<qv::PhysicsWorld>(settings));
  world.setLayerCollision(9, 9, false);  // balls pass through each other

  qv::SceneObject& walls = engine.createObject("walls");
  walls.setLayer(16);
  walls.addComponent<qv::EdgeCollider>(std::vector<qv::Vec2>{
      {kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}, {kLeft, kTop}, {kLeft, kBottom}})
      .setMaterial(bouncy);

  qv::SceneObject& board = engine.createObject("board");
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      qv::SceneObject& block = engine.createObject("block", &board);
      block.setLayer(10);
      const qv::Vec2 at = blockCentre(r, c);
      block.transform().setLocalPosition({at.x, at.y, 0});
      block.addComponent<qv::BoxCollider>(qv::Vec2{kBlockSize, kBlockSize}).setMaterial(bouncy);
    }
  }

  qv::SceneObject& danger = engine.createObject("dangerLine");
  danger.transform().setLocalPosition({0, -4.4f, 0});
  danger.addComponent<qv::BoxCollider>(qv::Vec2{9, 0.1f}).setTrigger(true);
  for (float x : {-2.0f, 0.0f, 2.0f}) {
    qv::SceneObject& rotator = engine.createObject("rotator");
    rotator.setLayer(19);
    rotator.transform().setLocalPosition({x, -4.95f, 0});
    rotator.addComponent<qv::CircleCollider>(0.3f).setTrigger(true);
  }

  std::mt19937 random(7);
  std::uniform_real_distribution<float> xs(kLeft + 0.2f, kRight - 0.2f), ys(kBottom + 0.2f, kTop - 0.2f),
      turns(0, 6.2831853f);
  for (int i = 0; i < balls; ++i) {
    qv::Vec2 at;
    do at = {xs(random), ys(random)};
    while (!clearOfBlocks(at));
    qv::SceneObject& ball = engine.createObject("ball");
    ball.setLayer(9);
    ball.transform().setLocalPosition({at.x, at.y, 0});
    auto& body = ball.addComponent<qv::Rigidbody>();
    body.setBullet(true);
    body.setFixedRotation(true);
    ball.addComponent<qv::CircleCollider>(kBallRadius).setMaterial(bouncy);
    ball.addComponent<ContactCounter>().count = &contacts;
    const float turn = turns(random);
    body.setVelocity({kBallSpeed * std::cos(turn), kBallSpeed * std::sin(turn)});
  }
  return world;
}

int ballsInside(const qv::Engine& engine) {
  int inside = 0;
  for (const auto& object : engine.objects()) {
    const qv::Vec3 p = object->transform().position();
    if (object->name() == "ball" && p.x > kLeft && p.x < kRight && p.y > kBottom && p.y < kTop) ++inside;
  }
  return inside;
}

constexpr float kStep = 1.0f / 60.0f;  // one frame of 1/60 s is exactly one physics step

template <class Step>
void runSteps(benchmark::State& state, const Step& step) {
  qv::test::TempDir data, assets;
  qv::Engine engine({data.path(), assets.path()});
  std::int64_t contacts = 0;
  qv::PhysicsWorld& world = buildBoard(engine, static_cast<int>(state.range(0)), state.range(1) != 0, contacts);
  for (int i = 0; i < 300; ++i) engine.frame(kStep);  // warm up: contacts made, pools grown

  const auto before = qv_bench_allocations();
  const std::int64_t contactsBefore = contacts;
  std::int64_t steps = 0;
  for (auto _ : state) {
    step(engine, world);
    ++steps;
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(qv_bench_allocations() - before) / static_cast<double>(steps);
  state.counters["impacts_per_step"] = static_cast<double>(contacts - contactsBefore) / static_cast<double>(steps);
  state.counters["balls_inside"] = ballsInside(engine);
}

void PhysicsStep(benchmark::State& state) {
  runSteps(state, [](qv::Engine& engine, qv::PhysicsWorld& world) { world.onPhysicsStep(engine, kStep); });
}

void FrameStep(benchmark::State& state) {
  runSteps(state, [](qv::Engine& engine, qv::PhysicsWorld&) { engine.frame(kStep); });
}

BENCHMARK(PhysicsStep)->ArgsProduct({{100, 200, 500}, {1, 0}})->ArgNames({"balls", "swept"})->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameStep)->ArgsProduct({{100, 200, 500}, {1, 0}})->ArgNames({"balls", "swept"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
