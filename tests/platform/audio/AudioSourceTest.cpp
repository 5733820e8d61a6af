#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/CueSynth.h"
#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace qv {
namespace {

// 0.31 s: between frames 18 and 19 at 60 frames a second, clear of rounding at a frame's edge.
std::shared_ptr<const AudioClip> cue() {
  return AudioClip::fromCue(PcmCue{std::vector<std::int16_t>(310), 1000, 0.31f});
}

long linesWith(const test::LogCapture& logs, std::string_view text) {
  return std::count_if(logs.lines().begin(), logs.lines().end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Points SDL at one audio driver for the life of a test and puts the old choice back.
class AudioDriverChoice {
 public:
  explicit AudioDriverChoice(const char* driver) {
    // Copied into a string, since the setenv below may invalidate the pointer from getenv.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  // A variable that was not set before is removed again, not left behind as an empty one.
  ~AudioDriverChoice() {
    if (previous_) {
      setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  std::optional<std::string> previous_;
};

/// Gives the run an audio system on `device` and a scene whose object "Speaker" has a source of the cue.
AudioSystem& buildSpeaker(test::EngineHarness& h, std::unique_ptr<AudioDevice> device) {
  // The system shares the engine's time and is added before the scene is loaded, so it is there
  // when the source first plays.
  AudioSystem& audio = h.engine().addSystem(std::make_unique<AudioSystem>(h.engine().time(), std::move(device)));
  h.loadScene(0, [](Engine& e) { e.createObject("Speaker").addComponent<AudioSource>().setClip(cue()); });
  return audio;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSource& source() { return h.component<AudioSource>("Speaker"); }
  float deviceVolume() { return audio.device().volume(source().voice()); }

  test::EngineHarness h;
  // Declared after h, whose engine it is built into.
  AudioSystem& audio = buildSpeaker(h, std::make_unique<HeadlessAudioDevice>(h.engine().time()));
};

class AudioSourceClockTest : public AudioSourceTest, public ::testing::WithParamInterface<float> {};

TEST_P(AudioSourceClockTest, PlaysForTheClipsLengthOfRealTimeAndPlayRestarts) {
  // Runs at scales 1 and 0 with the same step counts, since a clip's length is measured in real
  // time.
  h.engine().time().setTimeScale(GetParam());
  source().play();
  // 0.31 s is 18.6 frames, so the clip is still playing after 18 steps and over after 19.
  h.step(18);
  EXPECT_TRUE(source().isPlaying());
  h.step(1);
  EXPECT_FALSE(source().isPlaying());

  source().play();
  h.step(12);
  source().play();  // restarts: it now ends 0.31 s after this call, not after the first
  // 24 steps after the first play, past its 18.6 frames, but only 12 after the restart. The 7
  // steps that follow make 19 and end it.
  h.step(12);
  EXPECT_TRUE(source().isPlaying());
  h.step(7);
  EXPECT_FALSE(source().isPlaying());
}

// A cue keeps sounding through a pause, as it does on a phone.
INSTANTIATE_TEST_SUITE_P(TimeScale, AudioSourceClockTest, ::testing::Values(1.0f, 0.0f));

TEST_F(AudioSourceTest, AHigherPitchPlaysForLessTimeAndAnUnusablePitchPlaysAsRecorded) {
  source().setPitch(2);  // the 0.31 s clip in 0.155 s: between frames 9 and 10
  source().play();
  h.step(9);
  EXPECT_TRUE(source().isPlaying());
  h.step(1);
  EXPECT_FALSE(source().isPlaying());
  source().setPitch(NAN);
  EXPECT_EQ(source().pitch(), 1.0f);
  source().setPitch(100);
  EXPECT_EQ(source().pitch(), 8.0f);
}

TEST_F(AudioSourceTest, AMutedSourcePlaysSilentlyForTheSameTime) {
  source().setVolume(0.6f);
  source().setMute(true);
  source().play();
  EXPECT_TRUE(source().isPlaying());
  EXPECT_EQ(deviceVolume(), 0.0f);

  // Mute leaves the set volume alone, so 0.6 comes back at once, and muting midway does not shift
  // the end of the clip.
  source().setMute(false);
  EXPECT_FLOAT_EQ(deviceVolume(), 0.6f);
  source().setMute(true);
  EXPECT_EQ(deviceVolume(), 0.0f);
  h.step(18);
  EXPECT_TRUE(source().isPlaying());
  h.step(1);
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioSourceTest, StopEndsItAndALoopPlaysUntilStopped) {
  source().play();
  source().stop();
  EXPECT_FALSE(source().isPlaying());

  source().setLoop(true);
  source().play();
  // Two seconds, more than six times the clip's length.
  h.step(120);
  EXPECT_TRUE(source().isPlaying());
  source().stop();
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingItsObjectOrDisablingItStopsItAndItWillNotPlayUntilBack) {
  test::LogCapture logs;
  source().play();
  h.object("Speaker").setActive(false);
  EXPECT_FALSE(source().isPlaying());
  // Playing on an inactive object is refused with a log line naming the object, and is not kept
  // for later: after reactivation the source has to be told to play again.
  source().play();
  EXPECT_FALSE(source().isPlaying());
  EXPECT_TRUE(logs.contains("\"Speaker\" not played"));

  h.object("Speaker").setActive(true);
  source().play();
  EXPECT_TRUE(source().isPlaying());
  source().setEnabled(false);
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioSourceTest, SourcesGetVoicesOfTheirOwn) {
  AudioSource& other = h.object("Speaker").addComponent<AudioSource>();
  other.setClip(cue());
  source().play();
  h.step(12);
  other.play();
  // The first source has now had 19 steps and is over; the second has had 7. On a shared voice the
  // later play would have cut off or prolonged the first.
  h.step(7);
  EXPECT_FALSE(source().isPlaying());
  EXPECT_TRUE(other.isPlaying());
}

TEST(AudioSystemTest, ADeviceThatCannotOpenIsReplacedBySilenceWithOneLogLine) {
  AudioDriverChoice driver("no-such-audio-driver");
  test::LogCapture logs;
  test::EngineHarness h;
  AudioSystem& audio = buildSpeaker(h, std::make_unique<SdlAudioDevice>());
  auto& source = h.component<AudioSource>("Speaker");

  source.play();
  source.play();
  EXPECT_NE(dynamic_cast<HeadlessAudioDevice*>(&audio.device()), nullptr);
  EXPECT_EQ(linesWith(logs, "audio device unavailable"), 1);
  EXPECT_TRUE(source.isPlaying());
  h.step(19);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSystemTest, TheCardDevicePlaysMutesAndStopsOnADummyCard) {
  AudioDriverChoice driver("dummy");
  test::EngineHarness h;
  AudioSystem& audio = buildSpeaker(h, std::make_unique<SdlAudioDevice>());
  auto& source = h.component<AudioSource>("Speaker");
  source.setLoop(true);  // keeps it playing whatever the card's own clock does
  ASSERT_NE(dynamic_cast<SdlAudioDevice*>(&audio.device()), nullptr);

  source.setMute(true);
  source.play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio.device().volume(source.voice()), 0.0f);
  source.setMute(false);
  EXPECT_EQ(audio.device().volume(source.voice()), 1.0f);
  source.stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSystemTest, WithoutAnAudioSystemASourceIsSilentAndSaysSoOnce) {
  test::LogCapture logs;
  test::EngineHarness h;
  h.loadScene(0, [](Engine& e) { e.createObject("Speaker").addComponent<AudioSource>().setClip(cue()); });
  auto& source = h.component<AudioSource>("Speaker");
  source.play();
  // Unlike a device that fails to open, a missing system leaves nothing to keep time, so the
  // source does not count as playing. The second call must not log again.
  source.play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(linesWith(logs, "no audio system"), 1);
}

}  // namespace
}  // namespace qv
