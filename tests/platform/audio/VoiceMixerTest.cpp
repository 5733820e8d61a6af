#include "platform/audio/VoiceMixer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv {
namespace {

constexpr int kRate = 8000;

// A steady sine at half of full scale: its own steps are small, so any cut in it shows as a step.
std::shared_ptr<const AudioClip> steadyTone(float hz, float seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(std::lround(16384.0 * std::sin(6.283185307 * hz * i / kRate)));
  }
  return std::make_shared<const AudioClip>(std::move(samples), kRate);
}

std::vector<float> mixed(VoiceMixer& mixer, std::size_t frames) {
  std::vector<float> out(frames);
  mixer.mix(out, 1);
  return out;
}

int zeroCrossings(const std::vector<float>& sound) {
  int crossings = 0;
  for (std::size_t i = 1; i < sound.size(); ++i) crossings += (sound[i - 1] < 0) != (sound[i] < 0);
  return crossings;
}

TEST(VoiceMixerTest, ARestartFadesTheOldSoundOutInsteadOfCuttingIt) {
  // Restarts 82.5 ms apart land on the tone's crest, where a cut would drop half of full scale at once.
  const RestartRun run = playRestarted(steadyTone(100, 0.3f), 1, 0.0825, 4);
  const float ownStep = 0.5f * 6.2832f * 100 / kRate;
  EXPECT_LT(restartStep(run), 2 * ownStep);
  EXPECT_LE(peakLevel(run.sound), 0.8f);  // old and new together stay under the round-off
}

TEST(VoiceMixerTest, AStopAndAMuteGlideToSilenceAndTheStopCountsAtOnce) {
  const auto tone = steadyTone(100, 1);
  const auto fade = static_cast<std::size_t>(VoiceMixer::kFadeSeconds * kRate) + 1;
  for (const bool mute : {false, true}) {
    SCOPED_TRACE(mute ? "mute" : "stop");
    VoiceMixer mixer(kRate);
    const int voice = mixer.openVoice();
    mixer.play(voice, tone, 1, false, 1);
    std::vector<float> sound = mixed(mixer, 20);  // a crest at sample 20
    if (mute) {
      mixer.setVolume(voice, 0);
    } else {
      mixer.stop(voice);
    }
    EXPECT_EQ(mixer.isPlaying(voice), mute);
    const std::vector<float> after = mixed(mixer, 2 * fade);
    sound.insert(sound.end(), after.begin(), after.end());
    EXPECT_LT(largestStep(sound, 0, sound.size()), 0.1f);
    EXPECT_EQ(peakLevel(std::span(after).subspan(fade)), 0.0f);
  }
}

TEST(VoiceMixerTest, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
  const auto tone = steadyTone(200, 0.2f);
  std::vector<int> crossings;
  for (const float pitch : {1.0f, 2.0f}) {
    VoiceMixer mixer(kRate);
    const int voice = mixer.openVoice();
    mixer.play(voice, tone, 1, false, pitch);
    crossings.push_back(zeroCrossings(mixed(mixer, kRate / 20)));  // 50 ms
    mixed(mixer, static_cast<std::size_t>(0.2f / pitch * kRate) - kRate / 20 + 2);
    EXPECT_FALSE(mixer.isPlaying(voice)) << pitch;
  }
  EXPECT_NEAR(crossings[1], 2 * crossings[0], 2);
}

TEST(VoiceMixerTest, LoudVoicesTogetherAreRoundedOffBelowFullScale) {
  VoiceMixer mixer(kRate);
  const auto tone = steadyTone(100, 0.1f);
  for (int i = 0; i < 4; ++i) mixer.play(mixer.openVoice(), tone, 1, false, 1);  // twice full scale
  const std::vector<float> sound = mixed(mixer, kRate / 20);
  EXPECT_LT(peakLevel(sound), 1.0f);
  EXPECT_GT(peakLevel(sound), 0.9f);
}

TEST(SoundMeasureTest, BandShareFindsWhereATonesEnergyIs) {
  const std::vector<float> low = levelsOf(*steadyTone(100, 0.5f));
  const std::vector<float> mid = levelsOf(*steadyTone(1000, 0.5f));
  EXPECT_LT(bandShare(low, kRate, 200, 3000), 0.05f);
  EXPECT_GT(bandShare(mid, kRate, 200, 3000), 0.95f);
  EXPECT_NEAR(peakLevel(mid), 0.5f, 0.01f);
  EXPECT_NEAR(decibels(rmsLevel(mid)), -9.0f, 0.1f);  // a sine's RMS is 3 dB under its peak
}

}  // namespace
}  // namespace qv
