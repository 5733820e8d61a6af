/*
 * Checks that holding game time stops whatever runs on it while real time goes on. A Clockwork
 * component keeps one counter for each kind of timing, and the tests compare the counters before,
 * during and after a hold. Setup runs half a second first, so the counters are already moving when
 * a hold begins. Holds are counted apart from the time scale, so each one needs its own release.
 */
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Counts what moves on: a routine on game seconds, one on real seconds, a delayed call, physics steps.
struct Clockwork : Component {
  int gameTicks = 0;
  int realTicks = 0;
  int calls = 0;
  int steps = 0;

  // Starts at scene start, so the counters need nothing from the tests but frames.
  void onSceneStart() override {
    startRoutine(everyGameTenth());
    startRoutine(everyRealTenth());
    invokeRepeating(0.1f, 0.1f, [this] { ++calls; });
  }
  void onPhysicsStep() override { ++steps; }

  Routine everyGameTenth() {
    while (true) {
      co_await WaitSeconds{0.1f};
      ++gameTicks;
    }
  }
  Routine everyRealTenth() {
    while (true) {
      co_await WaitRealSeconds{0.1f};
      ++realTicks;
    }
  }
};

class TimeHoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.loadScene(1, [](Engine& e) { e.createObject("clock").addComponent<Clockwork>(); });
    h.step(31);  // half a second: everything has ticked a few times
  }
  Clockwork& clock() { return h.component<Clockwork>("clock"); }
  Time& time() { return h.engine().time(); }
  test::EngineHarness h;
};

TEST_F(TimeHoldTest, AHoldStopsGameTimeAndWhatRunsOnItButNotUnscaledTimeNorTheScale) {
  struct Counts {
    int gameTicks, realTicks, calls, steps;
  };
  // A copy taken before the hold. The values must follow the order of the fields in Counts, as all
  // four are ints and a swap would still compile.
  const Counts before{clock().gameTicks, clock().realTicks, clock().calls, clock().steps};
  const double gameTime = time().time();
  const double unscaled = time().unscaledTime();
  time().holdGameTime();
  h.step(60);
  EXPECT_EQ(time().timeScale(), 1.0f) << "the scale is left alone";
  EXPECT_EQ(time().time(), gameTime);
  EXPECT_EQ(time().deltaTime(), 0.0f);
  // Sixty frames of a sixtieth of a second add one second.
  EXPECT_NEAR(time().unscaledTime(), unscaled + 1.0, 1e-4);
  EXPECT_EQ(clock().gameTicks, before.gameTicks);
  EXPECT_EQ(clock().calls, before.calls);
  EXPECT_EQ(clock().steps, before.steps);
  // A second holds ten waits of 0.1 s. One fewer is accepted, since a wait can end only on a
  // frame.
  EXPECT_GE(clock().realTicks, before.realTicks + 9) << "real-time routines run on";

  time().releaseGameTime();
  h.step(13);
  EXPECT_GT(clock().gameTicks, before.gameTicks);
  EXPECT_GT(clock().calls, before.calls);
  // Exactly one physics step per frame after the release: the 60 held frames are not caught up.
  EXPECT_EQ(clock().steps, before.steps + 13);
}

TEST_F(TimeHoldTest, HoldsNestAndAnExtraReleaseIsHarmless) {
  time().holdGameTime();
  time().holdGameTime();
  time().releaseGameTime();
  const double held = time().time();
  h.step(10);
  EXPECT_TRUE(time().gameTimeHeld());
  // One of the two holds is left after a single release, so time must not move.
  EXPECT_EQ(time().time(), held);
  time().releaseGameTime();
  // One release more than there were holds. The count must stop at zero, or the next hold would
  // merely make up for it and time would keep running.
  time().releaseGameTime();
  EXPECT_FALSE(time().gameTimeHeld());
  h.step(10);
  EXPECT_GT(time().time(), held);
  time().holdGameTime();
  EXPECT_TRUE(time().gameTimeHeld()) << "one hold after the extra release holds again";
}

}  // namespace
}  // namespace qv
