// The game's cues as a phone plays them: loud enough and never at full scale, no click when one restarts,
// the bomb's weight where a small speaker reaches, a soft danger beep and a hit tick that climbs a chain.

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundMeasure.h"
#include "sound/SoundPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

// A failing case names its cue instead of dumping its bytes.
void PrintTo(const CueDesign& cue, std::ostream* out) { *out << cue.name; }

namespace {

constexpr double kRestartSeconds = 0.08;  // as fast as the game restarts a cue: a ball launch apart
constexpr float kPhoneLowHz = 200;
constexpr float kPhoneHighHz = 4000;

std::vector<float> soundOf(qv::CuePreset preset) { return qv::levelsOf(*cueClip(preset)); }

// The largest step of the sound itself in the 10 ms either side of each restart, the restart left out.
float stepsAround(const qv::RestartRun& run, int sampleRate) {
  const auto window = static_cast<std::size_t>(sampleRate / 100);
  float step = 0;
  for (const std::size_t at : run.restarts) {
    step = std::max(
        {step, qv::largestStep(run.sound, at - window, at - 2), qv::largestStep(run.sound, at + 3, at + window)});
  }
  return step;
}

// The cue tool's file name without its dashes: "end-game-fail" runs as EveryCue/CueTest.X/endgamefail.
std::string cueName(const ::testing::TestParamInfo<CueDesign>& info) {
  std::string name = info.param.name;
  std::erase(name, '-');
  return name;
}

class CueTest : public ::testing::TestWithParam<CueDesign> {};

TEST_P(CueTest, IsLoudEnoughStaysBelowFullScaleAndRestartsWithoutAStep) {
  const auto& clip = cueClip(GetParam().preset);
  const std::vector<float> sound = qv::levelsOf(*clip);
  EXPECT_LE(qv::decibels(qv::peakLevel(sound)), -1.0f);
  EXPECT_GE(qv::decibels(qv::rmsLevel(sound)), -26.0f);
  EXPECT_LE(qv::decibels(qv::rmsLevel(sound)), -12.0f);
  const qv::RestartRun run = qv::playRestarted(clip, 1, kRestartSeconds, 5);
  // A cut shows as a step far above what the cue does on its own around it.
  EXPECT_LE(qv::restartStep(run), 1.25f * stepsAround(run, clip->sampleRate()));
}

INSTANTIATE_TEST_SUITE_P(EveryCue, CueTest, ::testing::ValuesIn(cueDesigns()), cueName);

TEST(CueDesignTest, TheBombsEnergySitsMostlyWhereAPhoneSpeakerPlays) {
  const std::vector<float> boom = soundOf(qv::CuePreset::boom);
  EXPECT_GE(qv::bandShare(boom, cueClip(qv::CuePreset::boom)->sampleRate(), kPhoneLowHz, kPhoneHighHz), 0.7f);
}

TEST(CueDesignTest, TheDangerBeepIsRoundWithoutSharpEdgesOrBrightOvertones) {
  const std::vector<float> beep = soundOf(qv::CuePreset::warningBeep);
  const int rate = cueClip(qv::CuePreset::warningBeep)->sampleRate();
  EXPECT_LE(1.0f - qv::bandShare(beep, rate, 0, 2000), 0.05f);
  EXPECT_LE(qv::largestStep(beep, 0, beep.size()), 0.1f);
}

TEST(CueDesignTest, TheHitTickClimbsWithTheChainAndStopsClimbingWithinASpeakersReach) {
  float previous = 0;
  for (int chain = 0; chain < 8; ++chain) {
    EXPECT_GT(touchItemPitch(chain), previous) << chain;
    previous = touchItemPitch(chain);
  }
  EXPECT_EQ(touchItemPitch(0), 1.0f);
  EXPECT_EQ(touchItemPitch(40), previous);
  EXPECT_EQ(touchItemPitch(-3), 1.0f);
  // The top of the climb still sits in the band a phone plays.
  const auto& tick = cueClip(qv::CuePreset::softTick);
  const qv::RestartRun top = qv::playRestarted(tick, previous, 1, 0);
  EXPECT_GE(qv::bandShare(top.sound, tick->sampleRate(), kPhoneLowHz, kPhoneHighHz), 0.8f);
}

}  // namespace
