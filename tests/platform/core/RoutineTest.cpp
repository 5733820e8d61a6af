#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Keeps the events on the component, so the list can still be read after the routine that wrote it
// has ended.
struct Recorder : Component {
  std::vector<std::string> events;
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.loadScene(1, [](Engine& e) { e.createObject("host").addComponent<Recorder>(); });
  }
  Recorder& host() { return h.component<Recorder>("host"); }
  test::EngineHarness h;
};

// Never returns by itself, so in these tests it ends only by being stopped or with its owner. The
// number in each entry shows how often it was resumed.
Routine stepsForever(Recorder& r) {
  for (int i = 0;; ++i) {
    r.events.push_back("step" + std::to_string(i));
    co_await NextFrame{};
  }
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  host().startRoutine(stepsForever(host()));
  ASSERT_EQ(host().events, std::vector<std::string>{"step0"});
  h.step();
  EXPECT_EQ(host().events.back(), "step1");
}

Routine stopsItsOwnComponent(Recorder& r) {
  r.events.emplace_back("before");
  r.stopAllRoutines();
  r.events.emplace_back("after stop, same step");
  co_await NextFrame{};
  r.events.emplace_back("resumed");
}

TEST_F(RoutineTest, StoppingOwnRoutinesFinishesTheStepAndNeverResumes) {
  host().startRoutine(stepsForever(host()));
  host().startRoutine(stopsItsOwnComponent(host()));
  h.step(3);
  // The stop also ended the other routine, which therefore never gets to step1. It happened inside
  // startRoutine, before that call had returned.
  EXPECT_EQ(host().events, (std::vector<std::string>{"step0", "before", "after stop, same step"}));
  EXPECT_EQ(h.engine().routines().count(), 0u);
}

Routine stopsFromLaterStep(Recorder& r) {
  co_await NextFrame{};
  r.events.emplace_back("second step");
  r.stopAllRoutines();
  r.events.emplace_back("finished step");
  co_await NextFrame{};
  r.events.emplace_back("resumed");
}

TEST_F(RoutineTest, StoppingFromAResumedStepAlsoEndsIt) {
  host().startRoutine(stopsFromLaterStep(host()));
  h.step(3);
  EXPECT_EQ(host().events, (std::vector<std::string>{"second step", "finished step"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsRoutines) {
  host().startRoutine(stepsForever(host()));
  h.object("host").setActive(false);
  h.object("host").setActive(true);
  h.step(2);
  // Switching the object on again doesn't revive the routine: step1 never appears.
  EXPECT_EQ(host().events, std::vector<std::string>{"step0"});
}

TEST_F(RoutineTest, DeactivatingAParentEndsTheChildsRoutines) {
  SceneObject& parent = h.engine().createObject("parent");
  SceneObject& child = h.engine().createObject("child", &parent);
  auto& r = child.addComponent<Recorder>();
  r.startRoutine(stepsForever(r));
  parent.setActive(false);
  parent.setActive(true);
  h.step(2);
  EXPECT_EQ(r.events.size(), 1u);
}

Routine waitsGameSeconds(Recorder& r) {
  co_await WaitSeconds{0.5f};
  r.events.emplace_back("game");
}
Routine waitsRealSeconds(Recorder& r) {
  co_await WaitRealSeconds{0.5f};
  r.events.emplace_back("real");
}
Routine waitsNextFrame(Recorder& r) {
  co_await NextFrame{};
  r.events.emplace_back("frame");
}
Routine waitsPhysics(Recorder& r) {
  co_await NextPhysicsStep{};
  r.events.emplace_back("physics");
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeAndStepsButNotFramesOrRealTime) {
  h.engine().time().setTimeScale(0);
  // The four coroutines share one signature, so their addresses fit in one list. Each runs to its
  // wait before a frame has passed.
  for (auto* make : {&waitsGameSeconds, &waitsRealSeconds, &waitsNextFrame, &waitsPhysics}) {
    host().startRoutine((*make)(host()));
  }
  const auto stepsBefore = h.engine().time().physicsStepCount();
  h.step(60);
  // Sixty frames are about one real second, enough for the half-second real wait. The game-time
  // and physics waits stay where they were.
  EXPECT_EQ(host().events, (std::vector<std::string>{"frame", "real"}));
  EXPECT_EQ(h.engine().time().physicsStepCount(), stepsBefore);
  h.engine().time().setTimeScale(1);
  h.step(31);
  // The physics wait ends with the first step after time resumes, while the game wait still needs
  // its full half second, about 30 frames.
  EXPECT_EQ(host().events, (std::vector<std::string>{"frame", "real", "physics", "game"}));
}

TEST_F(RoutineTest, GameSecondsWaitTheirTime) {
  host().startRoutine(waitsGameSeconds(host()));
  // 29 frames are 0.483 s and 31 are 0.517 s, so the half second falls between the two checks.
  h.step(29);
  EXPECT_TRUE(host().events.empty());
  h.step(2);
  EXPECT_EQ(host().events, std::vector<std::string>{"game"});
}

TEST_F(RoutineTest, ConditionIsTestedOncePerFrameAndResumesWhenTrue) {
  int tests = 0;
  bool open = false;
  auto waiter = [&](Recorder& r) -> Routine {
    co_await WaitUntil{[&] {
      ++tests;
      return open;
    }};
    r.events.emplace_back("open");
  };
  host().startRoutine(waiter(host()));
  h.step(3);
  EXPECT_EQ(tests, 4);  // once at the await, then once per frame
  open = true;
  h.step();
  EXPECT_EQ(host().events, std::vector<std::string>{"open"});
}

TEST_F(RoutineTest, StopByIdLeavesOthersRunning) {
  const RoutineId first = host().startRoutine(stepsForever(host()));
  host().startRoutine(waitsGameSeconds(host()));
  host().stopRoutine(first);
  EXPECT_FALSE(h.engine().routines().isRunning(first));
  h.step(31);
  EXPECT_EQ(host().events, (std::vector<std::string>{"step0", "game"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  h.object("host").setActive(false);
  host().startRoutine(stepsForever(host()));
  // Not even the first step ran, though it normally runs inside the start call.
  EXPECT_TRUE(host().events.empty());
  EXPECT_EQ(h.engine().routines().count(), 0u);
}

}  // namespace
}  // namespace qv
