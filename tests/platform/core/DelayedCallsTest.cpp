#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Adds nothing to Component; it only gives the tests an owner for their calls.
struct Host : Component {};

class DelayedCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.loadScene(1, [](Engine& e) { e.createObject("host").addComponent<Host>(); });
  }
  Host& host() { return h.component<Host>("host"); }
  test::EngineHarness h;
};

TEST_F(DelayedCallsTest, OnceFiresAfterItsDelayInGameTime) {
  int calls = 0;
  host().invoke(0.25f, [&] { ++calls; });
  // 0.25 s is 15 frames. After 14 the call is still due and after 16 it has run; frame 15 itself
  // isn't checked.
  h.step(14);
  EXPECT_EQ(calls, 0);
  h.step(2);
  EXPECT_EQ(calls, 1);
  h.step(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallsTest, RepeatingFiresEachIntervalUntilCancelled) {
  int calls = 0;
  host().invokeRepeating(0.0f, 0.5f, [&] { ++calls; });
  h.step(61);  // about 1 s: at 0, 0.5 and 1.0
  EXPECT_EQ(calls, 3);
  host().cancelInvokes();
  h.step(60);
  EXPECT_EQ(calls, 3);
}

TEST_F(DelayedCallsTest, PausedTimeHoldsCallsBack) {
  int calls = 0;
  host().invoke(0.1f, [&] { ++calls; });
  h.engine().time().setTimeScale(0);
  h.step(120);
  EXPECT_EQ(calls, 0);
  h.engine().time().setTimeScale(1);
  // The delay of 0.1 s is 6 frames, so 7 suffice once time runs again. The 120 paused frames
  // counted for nothing.
  h.step(7);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallsTest, ACallMayCancelItselfAndScheduleAnother) {
  int first = 0, second = 0;
  host().invokeRepeating(0.0f, 0.1f, [&] {
    ++first;
    // Cancelling comes before the new invoke, so the new call isn't among those cancelled. Had the
    // repeat survived, 30 frames would have run it about five times.
    host().cancelInvokes();
    host().invoke(0.0f, [&] { ++second; });
  });
  h.step(30);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(DelayedCallsTest, DestroyingTheOwnerCancelsItsCalls) {
  int calls = 0;
  host().invoke(0.1f, [&] { ++calls; });
  h.engine().destroy(h.object("host"));
  h.step(30);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace qv
