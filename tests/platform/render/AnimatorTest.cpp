#include "platform/render/Animator.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// "slide": x from 0 to 10 over one second; "fade": the child "flash" goes from opaque to clear.
AnimationClip slide() {
  // The chained call is made on a temporary; std::move makes its result an rvalue, so the clip can
  // be moved out instead of copied.
  return std::move(AnimationClip("slide").track(AnimatedProperty::positionX, {{0, 0}, {1, 10}}));
}

// Gives the new object its own two states. "idle" has no tracks, so any movement the tests see
// comes from "slide".
Animator& addAnimator(test::EngineHarness& harness, const char* name) {
  SceneObject& object = harness.engine().createObject(name);
  auto& animator = object.addComponent<Animator>();
  animator.addState(AnimationClip("idle"));
  animator.addState(slide());
  return animator;
}

TEST(Animator, PlaysANamedStateOnGameTimeAndHoldsWhilePaused) {
  test::EngineHarness harness;
  Animator& scaled = addAnimator(harness, "scaled");
  Animator& unscaled = addAnimator(harness, "unscaled");
  unscaled.setUnscaledTime(true);
  scaled.play("slide");
  unscaled.play("slide");
  EXPECT_EQ(scaled.currentState(), "slide");

  harness.step(30);  // half a second
  EXPECT_NEAR(scaled.object().transform().localPosition().x, 5, 1e-3);
  EXPECT_NEAR(scaled.normalizedTime(), 0.5f, 1e-4);

  // At scale 0 the 15 steps add nothing to the scaled animator, which stays at x 5, while the
  // unscaled one gains 0.25 s and reaches 7.5.
  harness.engine().time().setTimeScale(0);
  harness.step(15);
  EXPECT_NEAR(scaled.object().transform().localPosition().x, 5, 1e-3);
  EXPECT_NEAR(unscaled.object().transform().localPosition().x, 7.5f, 1e-3);

  harness.engine().time().setTimeScale(1);
  harness.step(60);
  EXPECT_FLOAT_EQ(scaled.object().transform().localPosition().x, 10);  // held at the last key
  EXPECT_FLOAT_EQ(scaled.normalizedTime(), 1);
}

TEST(Animator, DrivesChildrenColoursAndActiveFlagsAndCallsEventsOnce) {
  test::EngineHarness harness;
  SceneObject& wall = harness.engine().createObject("wall");
  SceneObject& glow = harness.engine().createObject("glow", &wall);
  auto& sprite = glow.addComponent<SpriteRenderer>();
  SceneObject& spark = harness.engine().createObject("spark", &glow);
  int events = 0;
  auto& animator = wall.addComponent<Animator>();
  animator.addState(AnimationClip("idle"));
  // The paths are relative to the animator's object, so "glow/spark" reaches a grandchild. The
  // last key, at 0.5 s, sets the clip's length.
  animator.addState(std::move(AnimationClip("wallFlicker")
                                  .color({{0, {1, 1, 1, 1}}, {0.5f, {1, 0, 0, 0}}}, "glow")
                                  .track(AnimatedProperty::active, {{0, 1}, {0.25f, 0}}, "glow/spark")
                                  .event(0.25f, [&] { ++events; })
                                  .then("idle")));
  animator.play("wallFlicker");
  harness.step(15);  // 0.25 s
  EXPECT_NEAR(sprite.color().a, 0.5f, 1e-3);
  EXPECT_NEAR(sprite.color().g, 0.5f, 1e-3);
  EXPECT_FALSE(spark.activeSelf());
  EXPECT_EQ(events, 1);
  // 45 steps make 0.75 s, past the 0.5 s end, so the event has had every chance to fire twice.
  harness.step(30);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(animator.currentState(), "idle");  // moved on at the end
  animator.play("wallFlicker");                // playing again restarts it
  harness.step();
  // One step is 1/60 s of a 0.5 s fade, so alpha has dropped by 1/30. The active track reads 1
  // again, which must switch the spark back on although the first run left it inactive.
  EXPECT_NEAR(sprite.color().a, 1 - 1.0f / 30, 1e-3);
  EXPECT_TRUE(spark.activeSelf());
}

TEST(Animator, LoopingStateWrapsAndCallsItsEventEveryPass) {
  test::EngineHarness harness;
  SceneObject& spinner = harness.engine().createObject("spinner");
  int passes = 0;
  auto& animator = spinner.addComponent<Animator>();
  animator.addState(
      std::move(AnimationClip("spin", true).track(AnimatedProperty::rotation, {{0, 0}, {0.5f, 180}}).event(0, [&] {
        ++passes;
      })));
  animator.play("spin");
  harness.step(75);  // 1.25 s: passes start at 0, 0.5 and 1.0
  EXPECT_EQ(passes, 3);
  EXPECT_NEAR(spinner.transform().localEulerAngles().z, 90, 1e-2);
  EXPECT_NEAR(animator.normalizedTime(), 2.5f, 1e-3);
}

TEST(SkeletonAnimation, SetAnimationPlaysOnceAndReportsCompletion) {
  test::EngineHarness harness;
  SceneObject& effect = harness.engine().createObject("effect");
  harness.engine().createObject("burst", &effect);
  auto& skeleton = effect.addComponent<SkeletonAnimation>();
  skeleton.addAnimation(std::move(AnimationClip("start").scale({{0, {0, 0}}, {0.5f, {2, 2}}}, "burst")));
  std::vector<std::string> completed;
  skeleton.setOnComplete([&](const std::string& name) { completed.push_back(name); });

  EXPECT_FALSE(skeleton.setAnimation("missing", false));
  ASSERT_TRUE(skeleton.setAnimation("start", false));
  harness.step(15);
  EXPECT_NEAR(effect.findChild("burst")->transform().localScale().x, 1, 1e-3);
  EXPECT_TRUE(completed.empty());
  harness.step(30);
  EXPECT_EQ(completed, std::vector<std::string>{"start"});
  EXPECT_FLOAT_EQ(effect.findChild("burst")->transform().localScale().y, 2);

  ASSERT_TRUE(skeleton.setAnimation("start", true));
  harness.step(60);
  // One second holds two passes of the 0.5 s clip, so looping adds two completions to the one
  // already recorded.
  EXPECT_EQ(completed.size(), 3u);
}

}  // namespace
}  // namespace qv
