#include "pieces/BreakBurst.h"
#include "pieces/BrokenControl.h"
#include "pieces/EffectStar.h"
#include "pieces/EffectStart.h"
#include "pieces/EffectTouch.h"
#include "pieces/OffSceneObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/CueSynth.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "pools/ObjectPooler.h"
#include "screens/SettingPause.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using qv::SceneObject;

constexpr float kFrame = qv::test::EngineHarness::kFrame;

SceneObject& brokenEffect(qv::Engine& e) {
  SceneObject& o = e.createObject("broken");
  o.addComponent<BrokenControl>();
  return o;
}

// The clip scales from 0.5 to 2 over one second, so a test can tell from the object's scale
// whether the animation has started, ended or looped.
SceneObject& levelStartEffect(qv::Engine& e) {
  SceneObject& o = e.createObject("levelStart");
  auto& start = o.addComponent<EffectStart>();
  auto& skeleton = o.addComponent<qv::SkeletonAnimation>();
  skeleton.addAnimation(qv::AnimationClip("appear").scale({{0, {0.5f, 0.5f}}, {1, {2, 2}}}));
  start.skeletonAnimation = &skeleton;
  start.anim = "appear";
  return o;
}

// offTime turns the timer on; without it the object stays active until Off is called.
SceneObject& explosionEffect(qv::Engine& e) {
  SceneObject& o = e.createObject("boom");
  auto& off = o.addComponent<OffSceneObject>();
  off.offTime = true;
  off.timeOff = 0.25f;
  return o;
}

SceneObject& hitFlash(qv::Engine& e) {
  SceneObject& o = e.createObject("flash");
  auto& flash = o.addComponent<EffectTouch>();
  flash.spriteRenderer = &o.addComponent<qv::SpriteRenderer>();
  return o;
}

class EffectsTest : public ::testing::Test {
 protected:
  // The template must be in place before Initialize, which prepares the pool from it.
  ObjectPooler& pool(qv::Template made) {
    ObjectPooler& p = h.engine().createObject("pool").addComponent<ObjectPooler>();
    p.PooledObject = std::move(made);
    p.Initialize();
    return p;
  }
  // Takes an object from `p` and switches it on, as every user of a pool does.
  SceneObject& take(ObjectPooler& p) {
    SceneObject& o = *p.GetPooledObject();
    o.setActive(true);
    return o;
  }
  qv::test::EngineHarness h;
};

// At 60 frames a second, the frame count on which each timer's game time is first reached.
struct TimedCase {
  const char* name;
  qv::Template made;
  int framesToFree;
};

TEST_F(EffectsTest, TimedEffectsAreFreeOnTheFirstFrameTheirTimeHasPassed) {
  // Each count is the effect's time multiplied by 60. For the explosion, 14 frames make 0.233 s,
  // still short of 0.25 s, and the 15th reaches it.
  const TimedCase cases[] = {
      {"break effect, 1 s", brokenEffect, 60},
      {"level-start effect, 2 s", levelStartEffect, 120},
      {"explosion, timeOff 0.25 s", explosionEffect, 15},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectPooler& p = pool(c.made);
    SceneObject& fx = take(p);
    h.step(c.framesToFree - 1);
    EXPECT_TRUE(fx.activeSelf());
    // An active object counts as taken, so the pool has to offer a different one until the effect
    // switches itself off.
    EXPECT_NE(p.GetPooledObject(), &fx);
    h.step();
    EXPECT_FALSE(fx.activeSelf());
    EXPECT_EQ(p.GetPooledObject(), &fx);
  }
}

TEST_F(EffectsTest, LevelStartEffectPlaysItsAnimationOnceFromTheStart) {
  SceneObject& fx = h.engine().instantiate(levelStartEffect);
  auto& skeleton = *fx.getComponent<qv::SkeletonAnimation>();
  EXPECT_EQ(skeleton.currentAnimation(), "appear");
  EXPECT_FLOAT_EQ(fx.transform().localScale().x, 0.5f);
  // A looping animation would be half a second into its second pass by now, at a scale between 0.5
  // and 2.
  h.step(90);  // past its 1 s end: held, not looped
  EXPECT_FLOAT_EQ(fx.transform().localScale().x, 2);
}

TEST_F(EffectsTest, HitFlashHoldsThenGrowsAndFadesForItsDuration) {
  ObjectPooler& p = pool(hitFlash);
  SceneObject& fx = take(p);
  auto& flash = *fx.getComponent<EffectTouch>();
  const auto alpha = [&] { return flash.spriteRenderer->color().a; };
  const auto size = [&] { return fx.transform().localScale().x; };
  EXPECT_EQ(flash.spriteRenderer->color(), (qv::Color{1, 1, 1, 1}));
  h.step(5);  // 0.1 s of waiting: still opaque and at full size
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FLOAT_EQ(size(), 1);
  h.step();  // the first frame of fading starts from 0.9 and blends by t / timeDuration
  // With a fade of one second, the first frame gives an alpha of about 0.9 * 59/60 = 0.885 and a
  // size of about 1 + 0.7/60 = 1.012.
  EXPECT_NEAR(alpha(), 0.9f * (1 - kFrame), 1e-5);
  EXPECT_NEAR(size(), 1 + 0.7f * kFrame, 1e-5);

  int frames = 6;
  // The cap of 200 frames ends the loop if the flash never switches off, and the checks below then
  // fail instead of the test hanging.
  while (fx.activeSelf() && frames < 200) {
    const float lastAlpha = alpha();
    const float lastSize = size();
    h.step();
    ++frames;
    EXPECT_LE(alpha(), lastAlpha);  // it settles on its end values a little before the last frame
    EXPECT_GE(size(), lastSize);
  }
  EXPECT_FALSE(fx.activeSelf());
  // The life is 0.1 s of waiting plus 1 s of fading, about 66 frames, with two frames of tolerance
  // either way.
  EXPECT_NEAR(frames * kFrame, 1.1f, 2 * kFrame);
  EXPECT_FLOAT_EQ(size(), 1.7f);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_FLOAT_EQ(flash.spriteRenderer->color().r, 1);

  // The flash is inactive and therefore free again. Switching it on must restore full alpha and
  // size at once, before any frame is stepped.
  EXPECT_EQ(&take(p), &fx);  // taken again, it starts over
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_FLOAT_EQ(size(), 1);
}

TEST_F(EffectsTest, PauseHoldsEveryEffect) {
  qv::Engine& e = h.engine();
  std::vector<SceneObject*> effects;
  for (auto* made : {brokenEffect, levelStartEffect, explosionEffect, hitFlash}) {
    effects.push_back(&e.instantiate(made));
  }
  SceneObject& burst = e.createObject("burst");
  addBreakBurstShards(burst, {}, 3);
  // Ten frames are under every effect's lifetime, the shortest being the explosion's 15, so all
  // are still running when time stops.
  h.step(10);
  const qv::Vec3 shardAt = burst.children()[0]->transform().localPosition();

  e.time().setTimeScale(0);
  // Ten seconds of frames pass with game time stopped, far longer than any of the timers, so one
  // that ran on real time would show up here.
  h.step(600);
  for (SceneObject* fx : effects) EXPECT_TRUE(fx->activeSelf()) << fx->name();
  EXPECT_EQ(burst.children()[0]->transform().localPosition(), shardAt);

  e.time().setTimeScale(1);
  h.step(110);  // 120 frames of game time in all: the longest timer, 2 s
  for (SceneObject* fx : effects) EXPECT_FALSE(fx->activeSelf()) << fx->name();
}

TEST_F(EffectsTest, BreakShardsFlyOutAndFadeThenStartOverFromTheCentre) {
  SceneObject& fx = h.engine().createObject("broken");
  fx.setActive(false);
  addBreakBurstShards(fx, {}, 6);
  const auto& shards = fx.getComponent<BreakBurst>()->shards();
  ASSERT_EQ(shards.size(), 6u);
  const auto reach = [&](std::size_t i) { return shards[i]->transform().localPosition().xy().length(); };

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    fx.setActive(true);
    for (std::size_t i = 0; i < shards.size(); ++i) {
      EXPECT_FLOAT_EQ(reach(i), 0);
      EXPECT_FLOAT_EQ(shards[i]->color().a, 1);
    }
    h.step(18);  // 0.3 s: on the way, still bright (the fade quickens towards the end)
    const float halfway = reach(0);
    EXPECT_GT(halfway, 0.1f);
    EXPECT_NEAR(shards[0]->color().a, 0.75f, 0.02f);
    h.step(18);  // 0.6 s: out and gone
    EXPECT_GT(reach(0), halfway);
    for (std::size_t i = 0; i < shards.size(); ++i) EXPECT_FLOAT_EQ(shards[i]->color().a, 0);
    fx.setActive(false);
  }
  EXPECT_EQ(fx.children().size(), 6u);
}

struct LaserCase {
  bool lazer;
  bool sound;
  bool expectPlaying;
};

// The sound setting is static and outlives each case, so every case sets it before its beam is
// switched on.
TEST_F(EffectsTest, BeamSoundsOnlyWhenItIsALaserAndSoundIsOn) {
  qv::Engine& e = h.engine();
  e.addSystem(std::make_unique<qv::AudioSystem>(e.time(), std::make_unique<qv::HeadlessAudioDevice>(e.time())));
  const auto clip = qv::AudioClip::fromCue(qv::PcmCue{std::vector<std::int16_t>(500), 1000, 0.5f});
  const LaserCase cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const LaserCase& c : cases) {
    SCOPED_TRACE(std::string("lazer ") + (c.lazer ? "on" : "off") + ", sound " + (c.sound ? "on" : "off"));
    SettingPause::sound = c.sound;
    SceneObject& beam = e.createObject("beam");
    // The beam decides whether to sound when it is switched on, so it is wired up while inactive.
    // Activating it first would run that decision before lazer and audioLazer are set.
    beam.setActive(false);
    auto& audio = beam.addComponent<qv::AudioSource>();
    audio.setClip(clip);
    auto& off = beam.addComponent<OffSceneObject>();
    off.lazer = c.lazer;
    off.audioLazer = &audio;
    beam.setActive(true);
    EXPECT_EQ(audio.isPlaying(), c.expectPlaying);
  }
}

// offTime is left at its default here, so five seconds pass without effect and only the explicit
// Off ends it.
TEST_F(EffectsTest, UntimedEffectStaysUntilOff) {
  SceneObject& fx = h.engine().createObject("beam");
  auto& off = fx.addComponent<OffSceneObject>();
  h.step(300);
  EXPECT_TRUE(fx.activeSelf());
  off.Off();
  EXPECT_FALSE(fx.activeSelf());
}

class EffectStarTest : public EffectsTest {
 protected:
  static constexpr qv::Vec2 kRest{100, 200};

  void SetUp() override {
    SceneObject& o = h.engine().createObject("star");
    star = &o.addComponent<EffectStar>();
    rect = &o.addComponent<qv::RectTransform>();
    // The position must be set before the step below, because the star hops from and returns to
    // the position it reads at scene start.
    rect->setAnchoredPosition(kRest);
    star->rectTransform = rect;
    star->img = &o.addComponent<qv::UiImage>();
    // The two ids only have to differ, since the tests tell the shown sprite by its texture id.
    star->starOn.texture.id = 1;
    star->starOff.texture.id = 2;
    h.step();  // scene start takes the resting position
  }
  float y() const { return rect->anchoredPosition().y; }
  float angle() const { return rect->transform().localEulerAngles().z; }
  const qv::Sprite& shown() const { return star->img->sprite(); }

  EffectStar* star = nullptr;
  qv::RectTransform* rect = nullptr;
};

struct HopCase {
  float timeScale;
  int restFrame;  // the hop's frame on which the star is back at rest; the first is the one Win runs on
};

// Going up takes nine frames of 6 units, 54 in all, at any time scale. Coming down starts within
// frame 9: at full speed it takes nine more moves of 6, over frames 9 to 17, while with time
// stopped the whole drop happens in frame 9.
TEST_F(EffectStarTest, WinHopsUpOnRealTimeAndDownOnGameTime) {
  // Down by 0.1 / the game-time frame: 6 a frame at full speed, all at once when time is stopped.
  for (const HopCase c : {HopCase{1, 17}, HopCase{0, 9}}) {
    SCOPED_TRACE(c.timeScale);
    h.engine().time().setTimeScale(c.timeScale);
    star->Win();
    EXPECT_EQ(shown().texture.id, star->starOn.texture.id);
    // Win itself performs the hop's first frame, so frame 1 is checked before any step and the
    // harness steps only at the end of each pass.
    for (int frame = 1;; ++frame) {
      SCOPED_TRACE(frame);
      // The star turns 10 degrees a frame the whole way, reading 350 after the first frame and 200
      // after the 16th, then snaps to 0 on landing.
      EXPECT_NEAR(angle(), frame < c.restFrame ? 360 - 10 * frame : 0, 1e-3);
      if (frame < 9) {
        EXPECT_NEAR(y(), kRest.y + 6 * frame, 1e-3);
        EXPECT_FALSE(star->end1);
      } else if (frame == 9) {
        EXPECT_TRUE(star->end1);  // at the top, and on the way down in the same frame
      }
      if (frame == c.restFrame) break;
      EXPECT_FALSE(star->end2);
      h.step();
    }
    EXPECT_TRUE(star->end2);
    EXPECT_FLOAT_EQ(y(), kRest.y);
    // Further frames must not move the star once both halves of the hop have ended.
    h.step(3);
    EXPECT_FLOAT_EQ(y(), kRest.y);
    EXPECT_FLOAT_EQ(angle(), 0);
  }
}

TEST_F(EffectStarTest, ResetAndReactivationStopARunningHop) {
  // Two ways to interrupt a hop, an explicit Reset and switching the object off and on, which must
  // leave the star in the same state.
  const std::function<void()> resets[] = {[&] { star->Reset(); },
                                          [&] {
                                            star->object().setActive(false);
                                            star->object().setActive(true);
                                          }};
  for (const auto& reset : resets) {
    star->Win();
    h.step(4);
    // Makes sure the hop is under way, as resetting a star already at rest would prove nothing.
    ASSERT_GT(y(), kRest.y);
    reset();
    EXPECT_EQ(shown().texture.id, star->starOff.texture.id);
    EXPECT_TRUE(star->end1 && star->end2);
    // A hop that survived the reset would still be moving the star during these frames.
    h.step(5);
    EXPECT_EQ(rect->anchoredPosition(), kRest);
    EXPECT_FLOAT_EQ(angle(), 0);
  }
}

}  // namespace
