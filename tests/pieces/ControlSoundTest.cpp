#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/core/SceneObject.h"
#include "play/PlayFixture.h"
#include "sound/ControlSound.h"
#include "sound/SoundPlayer.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ControlSoundTest : public ::testing::Test {
 protected:
  // The audio system is added before the scene that builds the sound player, so its sources have a
  // system to play through.
  void SetUp() override {
    qv::Engine& e = h.engine();
    e.addSystem(std::make_unique<qv::AudioSystem>(e.time(), std::make_unique<qv::HeadlessAudioDevice>(e.time())));
    h.loadScene(1, [](qv::Engine& engine) { buildSoundPlayer(engine); });
  }
  ControlSound& sound() { return *ControlSound::instance; }
  qv::test::EngineHarness h;
};

TEST_F(ControlSoundTest, HitSoundDoesNotRestartWhileExplosionsDo) {
  ControlSound& s = sound();
  s.PlaySoundTouchItem();
  s.PlaySoundBoom();
  h.step(3);
  const double hitLeft = s.soundTouchItem->clip()->seconds() - 3 * h.kFrame;
  for (int i = 0; i < 9; ++i) s.PlaySoundTouchItem();  // still playing: left alone
  for (int i = 0; i < 9; ++i) s.PlaySoundBoom();       // restarted every time
  // Rounds up to the first frame past the clip's end: with 2.4 frames left, it steps 3.
  const int framesLeft = static_cast<int>(hitLeft / h.kFrame) + 1;
  h.step(framesLeft);
  EXPECT_FALSE(s.soundTouchItem->isPlaying());
  EXPECT_TRUE(s.soundBoom->isPlaying());  // restarted 3 frames later, so it runs 3 frames longer
  s.PlaySoundTouchItem();
  EXPECT_TRUE(s.soundTouchItem->isPlaying());
}

TEST_F(ControlSoundTest, MuteAppliesToEveryCueAndMutedCuesStillPlay) {
  ControlSound& s = sound();
  s.OffSound();
  for (qv::AudioSource* source : {s.soundStart, s.soundTouchItem, s.soundEndGameFail, s.soundWarning, s.soundButton,
                                  s.soundWin, s.soundTouchBottom, s.soundBoom, s.soundPlusBall, s.soundLazer}) {
    EXPECT_TRUE(source->mute());
  }
  // Muting silences a cue but does not block it, so isPlaying must still turn true here.
  s.PlaySoundWin();
  EXPECT_TRUE(s.soundWin->isPlaying());
  s.OnSound();
  EXPECT_FALSE(s.soundLazer->mute());
}

TEST_F(ControlSoundTest, OnePlayerServesEveryScene) {
  ControlSound* first = ControlSound::instance;
  // The second scene builds a sound player too, yet the instance must remain the one from scene 1.
  h.loadScene(2, [](qv::Engine& engine) { buildSoundPlayer(engine); });
  h.step();
  EXPECT_EQ(ControlSound::instance, first);
  EXPECT_NE(h.engine().find("ControlSound"), nullptr);
}

// Four weak blocks in a line above the launch point: each ball of the volley breaks the next one.
class ChainTickTest : public qv::test::PlayFixture {};

TEST_F(ChainTickTest, LaterHitsOfAVolleyTickHigherThanItsFirst) {
  start({{40, {1, 1}}, {31, {1, 1}}, {22, {1, 1}}, {13, {1, 1}}}, 81, 6);
  qv::AudioSource& tick = *ControlSound::player().soundTouchItem;
  shoot({0, 2});
  float highest = 0;
  h.stepUntil(
      [&] {
        highest = std::max(highest, tick.pitch());
        return game().panelEndgame->activeSelf();
      },
      900);
  EXPECT_GE(highest, touchItemPitch(2));
}

// With no sound player left, every cue of a won level goes to the silent stand-in.
class NoSoundPlayerTest : public qv::test::PlayFixture {};

TEST_F(NoSoundPlayerTest, ALevelPlaysToItsEndWithoutASoundPlayer) {
  start({{40, {1, 2}}});  // straight above the launch point
  h.engine().destroy(h.object("ControlSound"));
  h.step();
  ASSERT_EQ(ControlSound::instance, nullptr);
  shoot({0, 2});
  ASSERT_TRUE(h.stepUntil([&] { return game().panelEndgame->activeSelf(); }, 600));
  EXPECT_EQ(ControlSound::instance, nullptr);
}

}  // namespace
