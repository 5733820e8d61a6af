// One physics step with balls in flight (100, 200 and 500; a level reaches about 200) inside edge
// walls, with a danger line and three rotator volumes. Two boards: `lanes`, 81 small blocks on the
// 9x9 grid with lanes between them, and `level`, a seeded level of full-cell squares and triangles
// filling about 60% of the upper rows, with extra-ball volumes in some of the empty cells.
// Each runs on both paths: our swept circles (swept=1) and Box2D's solver with its continuous pass
// (swept=0). PhysicsStep times the world's step alone, FrameStep a whole engine frame around it.
// Both report the heap allocations per steady-state step and the impacts (contacts begun) per step.

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/AllocationCounter.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr float kBallRadius = 0.13f;
constexpr float kBallSpeed = 14;
constexpr float kLeft = -4.5f, kRight = 4.5f, kBottom = -5.5f, kTop = 5.1f;
constexpr float kStep = 1.0f / 60.0f;  // one frame of 1/60 s is exactly one physics step

enum Board { kLanes, kLevel };

qv::Vec2 cellCentre(int row, int column) { return {4.0f - column, -3.41f + row}; }

// Counts the contacts its ball begins.
struct ContactCounter : qv::Component {
  std::int64_t* count = nullptr;
  void onContactBegin(const qv::Contact&) override { ++*count; }
};

// Where the blocks stand, as boxes around each cell's centre (triangles count as their whole cell).
struct Blocks {
  std::vector<qv::Vec2> centres;
  float size = 0;

  bool clear(qv::Vec2 p) const {
    const float reach = size / 2 + kBallRadius + 0.02f;
    for (const qv::Vec2 c : centres) {
      if (std::abs(p.x - c.x) < reach && std::abs(p.y - c.y) < reach) return false;
    }
    return true;
  }
};

Blocks buildBlocks(qv::Engine& engine, Board board, std::mt19937& random,
                   const std::shared_ptr<qv::PhysicsMaterial>& bouncy) {
  Blocks blocks;
  blocks.size = board == kLanes ? 0.6f : 0.94f;
  const float half = blocks.size / 2;
  const std::vector<qv::Vec2> corners[4] = {{{-half, -half}, {half, -half}, {-half, half}},
                                            {{-half, -half}, {half, -half}, {half, half}},
                                            {{-half, -half}, {-half, half}, {half, half}},
                                            {{half, -half}, {half, half}, {-half, half}}};
  std::uniform_real_distribution<float> chance(0, 1);
  std::uniform_int_distribution<int> corner(0, 3);
  qv::SceneObject& parent = engine.createObject("board");
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const qv::Vec2 at = cellCentre(r, c);
      const float roll = chance(random);
      if (board == kLevel && (r < 3 || roll > 0.6f)) {
        if (board == kLevel && r >= 3 && roll > 0.9f) {  // an extra-ball volume in the empty cell
          qv::SceneObject& extra = engine.createObject("plusBall");
          extra.setLayer(19);
          extra.transform().setLocalPosition({at.x, at.y, 0});
          extra.addComponent<qv::CircleCollider>(0.3f).setTrigger(true);
        }
        continue;
      }
      qv::SceneObject& block = engine.createObject("block", &parent);
      block.setLayer(10);
      block.transform().setLocalPosition({at.x, at.y, 0});
      qv::Collider* collider = nullptr;
      if (board == kLevel && roll < 0.18f) {
        collider = &block.addComponent<qv::PolygonCollider>(corners[corner(random)]);
      } else {
        collider = &block.addComponent<qv::BoxCollider>(qv::Vec2{blocks.size, blocks.size});
      }
      collider->setMaterial(bouncy);
      blocks.centres.push_back(at);
    }
  }
  return blocks;
}

qv::PhysicsWorld& buildScene(qv::Engine& engine, int balls, bool swept, Board board, std::int64_t& contacts) {
  auto bouncy = std::make_shared<qv::PhysicsMaterial>(1.0f, 0.0f);
  qv::PhysicsSettings settings;
  settings.sweptCircles = swept;
  qv::PhysicsWorld& world = engine.addSystem(std::make_unique<qv::PhysicsWorld>(settings));
  world.setLayerCollision(9, 9, false);  // balls pass through each other

  qv::SceneObject& walls = engine.createObject("walls");
  walls.setLayer(16);
  walls
      .addComponent<qv::EdgeCollider>(
          std::vector<qv::Vec2>{{kLeft, kBottom}, {kRight, kBottom}, {kRight, kTop}, {kLeft, kTop}, {kLeft, kBottom}})
      .setMaterial(bouncy);
  std::mt19937 random(7);
  const Blocks blocks = buildBlocks(engine, board, random, bouncy);

  qv::SceneObject& danger = engine.createObject("dangerLine");
  danger.transform().setLocalPosition({0, -4.4f, 0});
  danger.addComponent<qv::BoxCollider>(qv::Vec2{9, 0.1f}).setTrigger(true);
  for (float x : {-2.0f, 0.0f, 2.0f}) {
    qv::SceneObject& rotator = engine.createObject("rotator");
    rotator.setLayer(19);
    rotator.transform().setLocalPosition({x, -4.95f, 0});
    rotator.addComponent<qv::CircleCollider>(0.3f).setTrigger(true);
  }

  std::uniform_real_distribution<float> xs(kLeft + 0.2f, kRight - 0.2f), ys(kBottom + 0.2f, kTop - 0.2f),
      turns(0, 6.2831853f);
  for (int i = 0; i < balls; ++i) {
    qv::Vec2 at;
    do at = {xs(random), ys(random)};
    while (!blocks.clear(at));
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

template <class Step>
void runSteps(benchmark::State& state, const Step& step) {
  qv::test::TempDir data, assets;
  qv::Engine engine({data.path(), assets.path()});
  std::int64_t contacts = 0;
  qv::PhysicsWorld& world = buildScene(engine, static_cast<int>(state.range(0)), state.range(1) != 0,
                                       static_cast<Board>(state.range(2)), contacts);
  for (int i = 0; i < 300; ++i) engine.frame(kStep);  // warm up: contacts made, pools grown

  const auto before = qv_bench_allocations();
  const std::int64_t contactsBefore = contacts;
  std::int64_t steps = 0;
  for (auto _ : state) {
    step(engine, world);
    ++steps;
  }
  state.counters["allocs_per_step"] = static_cast<double>(qv_bench_allocations() - before) / static_cast<double>(steps);
  state.counters["impacts_per_step"] = static_cast<double>(contacts - contactsBefore) / static_cast<double>(steps);
  state.counters["balls_inside"] = ballsInside(engine);
}

void PhysicsStep(benchmark::State& state) {
  runSteps(state, [](qv::Engine& engine, qv::PhysicsWorld& world) { world.onPhysicsStep(engine, kStep); });
}

void FrameStep(benchmark::State& state) {
  runSteps(state, [](qv::Engine& engine, qv::PhysicsWorld&) { engine.frame(kStep); });
}

void counts(benchmark::internal::Benchmark* bench) {
  bench->ArgsProduct({{100, 200, 500}, {1, 0}, {kLanes, kLevel}})
      ->ArgNames({"balls", "swept", "level"})
      ->Unit(benchmark::kMicrosecond);
}

BENCHMARK(PhysicsStep)->Apply(counts);
BENCHMARK(FrameStep)->Apply(counts);

}  // namespace

BENCHMARK_MAIN();
