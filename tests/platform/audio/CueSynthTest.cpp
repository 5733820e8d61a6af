/*
 * Renders cues with CueSynth and measures the resulting 16-bit samples instead of comparing them
 * with stored audio. Loudness is read as the peak over a window and pitch as the number of sign
 * changes in it, so the checks hold for different waveforms and sample rates. The parameterized
 * suite puts each listed preset through the same envelope checks at two rates. The remaining tests
 * build their own CueSpec, or take a preset, to examine sweeps, arpeggios, repeatable noise and
 * the handling of bad fields.
 */
#include "platform/audio/CueSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "support/LogCapture.h"

namespace qv {
namespace {

// Largest magnitude in the half-open range [from, to); an empty range gives 0. Samples are widened
// to int before abs, so -32768 yields 32768 instead of overflowing 16 bits.
int peakOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

// Counts sign changes between neighbours in [from, to), with zero taken as non-negative. A plain
// tone crosses twice per cycle, so the count over a fixed window grows in step with the frequency.
int zeroCrossings(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
  return crossings;
}

// Turns the preset into the test's name suffix. The enum value is the index, so this list must
// keep the order and length of CuePreset; gtest also needs the names to be unique and free of
// spaces or punctuation.
std::string presetName(const ::testing::TestParamInfo<CuePreset>& info) {
  constexpr const char* names[] = {"softTick", "heavyTick", "boom",  "zap",     "chime",
                                   "pop",      "whoosh",    "click", "sadFall", "warningBeep"};
  return names[static_cast<int>(info.param)];
}

class PresetTest : public ::testing::TestWithParam<CuePreset> {};

TEST_P(PresetTest, HasItsLengthFadesInAndOutAndPeaksAtItsVolume) {
  for (const int rate : {22050, 44100}) {
    const CueSpec shape = CueSynth::preset(GetParam());
    const PcmCue cue = CueSynth(rate).render(shape);
    // Rounded to the nearest sample: 0.1 s at 22050 Hz is 2205 samples.
    const auto expected = static_cast<std::size_t>(std::lround(shape.duration * static_cast<float>(rate)));
    ASSERT_EQ(cue.samples.size(), expected);
    EXPECT_EQ(cue.sampleRate, rate);
    EXPECT_NEAR(cue.seconds, shape.duration, 1.0f / static_cast<float>(rate));
    const int peak = peakOf(cue.samples, 0, cue.samples.size());
    // The volume is a share of full scale, and the peak must land between 90 and 100 percent of
    // it. At volume 0.5 that means 14745 to 16384, the extra 1 allowing for rounding.
    EXPECT_LE(peak, static_cast<int>(shape.volume * 32767.0f) + 1);
    EXPECT_GE(peak, static_cast<int>(shape.volume * 32767.0f * 0.9f));
    // The first and last samples may reach only a hundredth of the peak, because a cue that starts
    // or stops at a higher level is heard as a click.
    EXPECT_LE(std::abs(cue.samples.front()), peak / 100);
    EXPECT_LE(std::abs(cue.samples.back()), peak / 100);
  }
}

INSTANTIATE_TEST_SUITE_P(AllPresets, PresetTest,
                         ::testing::Values(CuePreset::softTick, CuePreset::heavyTick, CuePreset::boom, CuePreset::zap,
                                           CuePreset::chime, CuePreset::pop, CuePreset::whoosh, CuePreset::click,
                                           CuePreset::sadFall, CuePreset::warningBeep),
                         presetName);

TEST(CueSynthTest, ASweepDownSlowsItsZeroCrossingsAndASweepUpQuickensThem) {
  const CueSynth synth;
  for (const Waveform wave : {Waveform::sine, Waveform::square, Waveform::saw}) {
    CueSpec shape{.wave = wave, .startHz = 2000, .endHz = 200, .duration = 0.5f};
    const PcmCue down = synth.render(shape);
    // Comparing the outer quarters avoids depending on the exact curve of the sweep. The last
    // window is counted back from n, so it ends on the final sample even when n isn't a multiple
    // of four.
    const std::size_t quarter = down.samples.size() / 4;
    const std::size_t n = down.samples.size();
    EXPECT_GT(zeroCrossings(down.samples, 0, quarter), 2 * zeroCrossings(down.samples, n - quarter, n));
    std::swap(shape.startHz, shape.endHz);
    const PcmCue up = synth.render(shape);
    EXPECT_LT(2 * zeroCrossings(up.samples, 0, quarter), zeroCrossings(up.samples, n - quarter, n));
  }
}

TEST(CueSynthTest, AnArpeggioSoundsEachNoteAtItsPitch) {
  // Two notes an octave apart, not overlapping: the second crosses zero twice as often.
  const CueSpec shape{.startHz = 500, .endHz = 500, .duration = 0.4f, .steps = {0, 12}, .stepCount = 2};
  const PcmCue cue = CueSynth().render(shape);
  const std::size_t half = cue.samples.size() / 2;
  // Only the middle half of each note is counted, away from its edges. Each note takes 0.2 s, so a
  // window covers 0.1 s: about 100 crossings at 500 Hz and 200 at 1000 Hz, twelve semitones
  // higher.
  const int first = zeroCrossings(cue.samples, half / 4, half * 3 / 4);
  const int second = zeroCrossings(cue.samples, half + half / 4, half + half * 3 / 4);
  EXPECT_NEAR(static_cast<double>(second) / first, 2.0, 0.1);
  // Between two notes that ring for only half a step the level drops away.
  CueSpec beeps = CueSynth::preset(CuePreset::warningBeep);
  const PcmCue gap = CueSynth().render(beeps);
  // The cue lasts one step plus the ring of its second note, so dividing by 1 + ring recovers the
  // step. With ring 0.5 and 3000 samples, the step is 2000 and the first note ends at 1000; the
  // window 1010 to 1990 must then be silent to within one unit.
  const std::size_t step = static_cast<std::size_t>(static_cast<float>(gap.samples.size()) / (1.0f + beeps.ring));
  const std::size_t noteEnd = static_cast<std::size_t>(static_cast<float>(step) * beeps.ring);
  EXPECT_LE(peakOf(gap.samples, noteEnd + 10, step - 10), 1);
}

TEST(CueSynthTest, NoiseIsTheSameOnEveryRun) {
  const CueSpec shape = CueSynth::preset(CuePreset::boom);
  // Two separate synths are compared, so noise seeded from a clock or carried over from one synth
  // to the next would fail here.
  EXPECT_EQ(CueSynth().render(shape).samples, CueSynth().render(shape).samples);
}

TEST(CueSynthTest, BadFieldsAreBroughtIntoRangeAndLogged) {
  // Created ahead of the synth so that a message logged during construction is captured too.
  test::LogCapture logs;
  const CueSynth synth(5);
  EXPECT_EQ(synth.sampleRate(), 44100);
  // NaN needs its own handling in a range check: it compares false with both limits, so a plain
  // pair of comparisons would let it through.
  const PcmCue cue = synth.render({.startHz = NAN, .duration = -1, .volume = 3, .stepCount = 9});
  EXPECT_EQ(cue.samples.size(), 44u);  // the shortest cue, a millisecond
  EXPECT_LE(peakOf(cue.samples, 0, cue.samples.size()), 32767);
  EXPECT_TRUE(logs.contains("sample rate 5"));
  EXPECT_TRUE(logs.contains("duration -1"));
  EXPECT_TRUE(logs.contains("volume 3"));
  EXPECT_TRUE(logs.contains("startHz nan"));
  EXPECT_TRUE(logs.contains("stepCount 9"));
}

}  // namespace
}  // namespace qv
