#include "platform/audio/CueSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace qv {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kMaxSeconds = 10.0f;
// No note starts or stops faster than this, so no cue clicks.
constexpr float kShortestEdge = 0.0005f;

// Brings a field into range, logging when it was not; NaN counts as out of range.
float inRange(float value, float lo, float hi, const char* name) {
  if (value >= lo && value <= hi) return value;
  // NaN fails both comparisons and so ends at `lo`; a NaN volume, for example, becomes 0.
  const float fixed = value > hi ? hi : lo;
  log("CueSynth: ", name, " ", value, " out of range, using ", fixed);
  return fixed;
}

CueSpec checked(CueSpec shape, float nyquist) {
  const float top = nyquist * 0.95f;
  shape.startHz = inRange(shape.startHz, 1.0f, top, "startHz");
  shape.endHz = inRange(shape.endHz, 1.0f, top, "endHz");
  shape.attack = inRange(shape.attack, 0.0f, kMaxSeconds, "attack");
  shape.decay = inRange(shape.decay, 0.0f, kMaxSeconds, "decay");
  shape.sustain = inRange(shape.sustain, 0.0f, 1.0f, "sustain");
  shape.release = inRange(shape.release, 0.0f, kMaxSeconds, "release");
  shape.duration = inRange(shape.duration, 0.001f, kMaxSeconds, "duration");
  shape.volume = inRange(shape.volume, 0.0f, 1.0f, "volume");
  shape.partialRatio = inRange(shape.partialRatio, 0.0f, 16.0f, "partialRatio");
  shape.partialGain = inRange(shape.partialGain, 0.0f, 1.0f, "partialGain");
  shape.noiseMix = inRange(shape.noiseMix, 0.0f, 1.0f, "noiseMix");
  shape.noiseHz = inRange(shape.noiseHz, 1.0f, top, "noiseHz");
  shape.ring = inRange(shape.ring, 0.1f, 4.0f, "ring");
  shape.highPassHz = inRange(shape.highPassHz, 0.0f, top, "highPassHz");
  if (shape.stepCount < 0 || shape.stepCount > static_cast<int>(shape.steps.size())) {
    log("CueSynth: stepCount ", shape.stepCount, " out of range, using a single note");
    shape.stepCount = 0;
  }
  for (float& step : shape.steps) step = inRange(step, -48.0f, 48.0f, "step");
  shape.attack = std::max(shape.attack, kShortestEdge);
  shape.release = std::max(shape.release, kShortestEdge);
  return shape;
}

// Level of a note `t` seconds in, of `length` seconds; starts and ends at exactly 0.
class Envelope {
 public:
  // When attack, decay and release don't fit into the note, all three shrink by the same factor.
  // With 0.1, 0.1 and 0.2 s in a 0.2 s note, the factor is 0.5 and they become 0.05, 0.05 and 0.1
  // s.
  Envelope(const CueSpec& shape, float length) : length_(length), sustain_(shape.sustain) {
    const float edges = shape.attack + shape.decay + shape.release;
    const float fit = edges > length ? length / edges : 1.0f;
    attack_ = shape.attack * fit;
    decay_ = shape.decay * fit;
    release_ = shape.release * fit;
    // Needs the scaled attack_ and decay_ set above. Taking the level the curve has at that moment
    // lets the release continue from it without a jump.
    releaseFrom_ = beforeRelease(length - release_);
  }

  float at(float t) const {
    // Rounding can put `t` slightly past the end; the max keeps the level from turning negative
    // there.
    if (t >= length_ - release_) return releaseFrom_ * std::max(0.0f, (length_ - t) / release_);
    return beforeRelease(t);
  }

 private:
  float beforeRelease(float t) const {
    // Neither division can meet a zero: a zero attack_ or decay_ makes its branch unreachable for
    // t >= 0.
    if (t < attack_) return t / attack_;
    if (t < attack_ + decay_) {
      // Eased so the fall starts fast and settles, as a struck or plucked sound does.
      const float x = 1.0f - (t - attack_) / decay_;
      // Halfway through the decay x is 0.5, so a sustain of 0.5 gives 0.5 + 0.5 * 0.25 = 0.625,
      // already below the 0.75 of a straight line.
      return sustain_ + (1.0f - sustain_) * x * x;
    }
    return sustain_;
  }

  float length_;
  float sustain_;
  float attack_ = 0;
  float decay_ = 0;
  float release_ = 0;
  float releaseFrom_ = 0;
};

// Softens the jump of a square or saw wave into a short curve, which keeps high sweeps from aliasing.
float polyBlep(float phase, float step) {
  // Both arguments are in cycles, and only the sample on either side of the wrap is corrected. The
  // result runs from -1 up to 0 just after the wrap and from 0 up to 1 just before it.
  if (phase < step) {
    const float x = phase / step;
    return x + x - x * x - 1.0f;
  }
  if (phase > 1.0f - step) {
    const float x = (phase - 1.0f) / step;
    return x * x + x + x + 1.0f;
  }
  return 0.0f;
}

float oscillator(Waveform wave, float phase, float step) {
  switch (wave) {
    case Waveform::sine: return std::sin(kTwoPi * phase);
    case Waveform::square: {
      const float naive = phase < 0.5f ? 1.0f : -1.0f;
      // The square jumps up at phase 0 and down at 0.5, so the second correction uses a phase
      // shifted by half a cycle and the opposite sign. At phase 0 the sum is 1 - 1 = 0, the middle
      // of the jump.
      return naive + polyBlep(phase, step) - polyBlep(std::fmod(phase + 0.5f, 1.0f), step);
    }
    // A triangle has corners but no jumps, so it needs no polyBlep().
    case Waveform::triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Waveform::saw: return 2.0f * phase - 1.0f - polyBlep(phase, step);
    case Waveform::noise: break;
  }
  return 0.0f;
}

// White noise through a one-pole low-pass, scaled back to the loudness of the unfiltered noise.
class FilteredNoise {
 public:
  // The lowest bit is forced on because a xorshift generator with state 0 would produce 0 forever.
  explicit FilteredNoise(std::uint32_t seed) : state_(seed | 1u) {}

  float next(float cutoffHz, float sampleRate) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    const float white = static_cast<float>(state_) / 2147483648.0f - 1.0f;
    // The smoothing factor for this cutoff: 3000 Hz at 44100 gives about 0.35. Filtering lowers
    // the noise power by a / (2 - a), which the square root below undoes, here with a gain of
    // about 2.2.
    const float a = 1.0f - std::exp(-kTwoPi * std::min(cutoffHz, sampleRate * 0.45f) / sampleRate);
    low_ += a * (white - low_);
    return low_ * std::sqrt((2.0f - a) / a);
  }

 private:
  std::uint32_t state_;
  float low_ = 0;
};

// Uses floor rather than subtracting 1, because a partial at a high ratio can advance several
// cycles in one sample.
float wrap(float phase) { return phase - std::floor(phase); }

// A second-order Butterworth high-pass run over the samples in place (the audio cookbook's biquad).
void highPass(std::vector<float>& mix, float cutoffHz, float sampleRate) {
  const float w = kTwoPi * cutoffHz / sampleRate;
  const float alpha = std::sin(w) / std::sqrt(2.0f);
  const float cosW = std::cos(w);
  const float a0 = 1.0f + alpha;
  const float b0 = (1.0f + cosW) / 2.0f / a0;
  const float b1 = -(1.0f + cosW) / a0;
  const float a1 = -2.0f * cosW / a0;
  const float a2 = (1.0f - alpha) / a0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (float& sample : mix) {
    const float y = b0 * sample + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = sample;
    y2 = y1;
    y1 = y;
    sample = y;
  }
}

// Brings the last `seconds` down to silence, for a filter still ringing as the cue ends.
void fadeTail(std::vector<float>& mix, float seconds, float sampleRate) {
  const auto length = std::min(mix.size(), static_cast<std::size_t>(seconds * sampleRate) + 1);
  for (std::size_t i = 0; i < length; ++i) {
    mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(length);
  }
}

}  // namespace

CueSynth::CueSynth(int sampleRate) : sampleRate_(sampleRate) {
  if (sampleRate < 8000 || sampleRate > 192000) {
    log("CueSynth: sample rate ", sampleRate, " out of range, using 44100");
    sampleRate_ = 44100;
  }
}

PcmCue CueSynth::render(const CueSpec& requested) const {
  const float rate = static_cast<float>(sampleRate_);
  const CueSpec shape = checked(requested, rate * 0.5f);
  const auto total = static_cast<std::size_t>(std::max(1L, std::lround(shape.duration * rate)));
  std::vector<float> mix(total, 0.0f);

  // Notes start at equal steps and each rings for `ring` steps, the last one to the very end.
  const int notes = std::max(1, shape.stepCount);
  const float stepSamples = static_cast<float>(total) / (static_cast<float>(notes - 1) + shape.ring);
  for (int note = 0; note < notes; ++note) {
    const auto start = static_cast<std::size_t>(std::lround(stepSamples * static_cast<float>(note)));
    const std::size_t first = std::min(total - 1, start);
    const std::size_t rest = total - first;
    const std::size_t length =
        note == notes - 1 ? rest : std::min(rest, static_cast<std::size_t>(std::lround(stepSamples * shape.ring)));
    const float semitones = shape.stepCount > 0 ? shape.steps[static_cast<std::size_t>(note)] : 0.0f;
    addNote(shape, semitones, first, length, mix);
  }

  if (shape.highPassHz > 0) {
    highPass(mix, shape.highPassHz, rate);
    fadeTail(mix, 4 * kShortestEdge, rate);
  }

  float peak = 0;
  for (float sample : mix) peak = std::max(peak, std::abs(sample));
  const float scale = peak > 0 ? shape.volume * 32767.0f / peak : 0.0f;
  PcmCue cue;
  cue.sampleRate = sampleRate_;
  cue.seconds = static_cast<float>(total) / rate;
  cue.samples.reserve(total);
  for (float sample : mix) cue.samples.push_back(static_cast<std::int16_t>(std::lround(sample * scale)));
  return cue;
}

// Adds to `mix` instead of overwriting it, so ringing notes overlap. The caller must keep first +
// length within the buffer.
void CueSynth::addNote(const CueSpec& shape, float semitones, std::size_t first, std::size_t length,
                       std::vector<float>& mix) const {
  // A single sample would make `seconds` 0, and the sweep below divides by it.
  if (length < 2) return;
  const float rate = static_cast<float>(sampleRate_);
  // Counting length - 1 intervals puts the last sample at the very end of the note, where the
  // envelope reaches 0 and the sweep its final pitch.
  const float seconds = static_cast<float>(length - 1) / rate;
  const float transpose = std::pow(2.0f, semitones / 12.0f);
  const float startHz = std::min(shape.startHz * transpose, rate * 0.45f);
  // Uses the untransposed pitches, so each note of a run sweeps the same musical interval. The
  // sweep is even in pitch: from 130 to 38 Hz the halfway point is about 70 Hz, not 84.
  const float sweep = std::log(shape.endHz / shape.startHz);
  const Envelope envelope(shape, seconds);
  FilteredNoise noise(0x9E3779B9u + static_cast<std::uint32_t>(first));
  float phase = 0;
  float partialPhase = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float bend = std::exp(sweep * t / seconds);
    // Capped again because an upward sweep can pass the limit after transposition. Staying below
    // half a cycle per sample also keeps the two correction zones of polyBlep() apart.
    const float hz = std::min(startHz * bend, rate * 0.45f);
    const float step = hz / rate;
    float value = 0;
    if (shape.wave == Waveform::noise) {
      // For the noise wave the swept pitch is the filter's cutoff; the partial and noiseMix fields
      // have no effect.
      value = noise.next(hz, rate);
    } else {
      value = oscillator(shape.wave, phase, step);
      if (shape.partialRatio > 0) value += shape.partialGain * std::sin(kTwoPi * partialPhase);
      if (shape.noiseMix > 0) {
        value = value * (1.0f - shape.noiseMix) + shape.noiseMix * noise.next(shape.noiseHz * bend, rate);
      }
    }
    mix[first + i] += value * envelope.at(t);
    // Adding up the steps keeps the wave continuous while the pitch changes; phase computed from
    // time and the current pitch would not follow the sweep.
    phase = wrap(phase + step);
    partialPhase = wrap(partialPhase + step * shape.partialRatio);
  }
}

CueSpec CueSynth::preset(CuePreset cue) {
  switch (cue) {
    case CuePreset::softTick:
      return {.startHz = 1050,
              .endHz = 700,
              .attack = 0.001f,
              .decay = 0.03f,
              .sustain = 0.25f,
              .release = 0.03f,
              .duration = 0.07f,
              .volume = 0.4f,
              .partialRatio = 2.0f,
              .partialGain = 0.2f};
    case CuePreset::heavyTick:
      return {.wave = Waveform::triangle,
              .startHz = 420,
              .endHz = 260,
              .attack = 0.001f,
              .decay = 0.04f,
              .sustain = 0.3f,
              .release = 0.05f,
              .duration = 0.11f,
              .volume = 0.55f,
              .partialRatio = 1.5f,
              .partialGain = 0.15f,
              .noiseMix = 0.15f,
              .noiseHz = 2500};
    case CuePreset::boom:
      // A falling buzz whose harmonics carry its low pitch (the ear hears the missing fundamental), under a
      // crackle that darkens with it; nothing below what a phone's speaker plays.
      return {.wave = Waveform::saw,
              .startHz = 230,
              .endHz = 110,
              .attack = 0.002f,
              .decay = 0.12f,
              .sustain = 0.5f,
              .release = 0.35f,
              .duration = 0.65f,
              .volume = 0.85f,
              .partialRatio = 2.0f,
              .partialGain = 0.5f,
              .noiseMix = 0.5f,
              .noiseHz = 1000,
              .highPassHz = 250};
    case CuePreset::zap:
      return {.wave = Waveform::saw,
              .startHz = 1900,
              .endHz = 160,
              .attack = 0.001f,
              .decay = 0.05f,
              .sustain = 0.5f,
              .release = 0.08f,
              .duration = 0.22f,
              .volume = 0.35f,
              .partialRatio = 1.5f,
              .partialGain = 0.3f};
    case CuePreset::chime:
      // A rising major arpeggio, each bell note ringing over the next.
      return {.startHz = 1046.5f,
              .endHz = 1046.5f,
              .attack = 0.003f,
              .decay = 0.25f,
              .sustain = 0.25f,
              .release = 0.35f,
              .duration = 1.0f,
              .volume = 0.5f,
              .partialRatio = 2.0f,
              .partialGain = 0.35f,
              .steps = {0, 4, 7, 12},
              .stepCount = 4,
              .ring = 3};
    case CuePreset::pop:
      return {.startHz = 300,
              .endHz = 1100,
              .attack = 0.001f,
              .decay = 0.04f,
              .sustain = 0.2f,
              .release = 0.03f,
              .duration = 0.09f,
              .volume = 0.5f,
              .partialRatio = 2.0f,
              .partialGain = 0.15f};
    case CuePreset::whoosh:
      return {.wave = Waveform::noise,
              .startHz = 300,
              .endHz = 2800,
              .attack = 0.09f,
              .decay = 0.06f,
              .sustain = 0.6f,
              .release = 0.12f,
              .duration = 0.3f,
              .volume = 0.5f};
    case CuePreset::click:
      return {.startHz = 1800,
              .endHz = 1200,
              .attack = 0.0005f,
              .decay = 0.012f,
              .sustain = 0.15f,
              .release = 0.015f,
              .duration = 0.035f,
              .volume = 0.4f,
              .noiseMix = 0.1f,
              .noiseHz = 6000};
    case CuePreset::sadFall:
      // Four drooping notes, a semitone down each time.
      return {.wave = Waveform::triangle,
              .startHz = 392,
              .endHz = 368,
              .attack = 0.01f,
              .decay = 0.1f,
              .sustain = 0.6f,
              .release = 0.12f,
              .duration = 1.2f,
              .volume = 0.45f,
              .partialRatio = 2.0f,
              .partialGain = 0.2f,
              .steps = {0, -1, -2, -3},
              .stepCount = 4};
    case CuePreset::warningBeep:
      // Two soft, round beeps with a gap between them, the second a little lower: a nudge, not an alarm.
      return {.startHz = 660,
              .endHz = 640,
              .attack = 0.015f,
              .decay = 0.05f,
              .sustain = 0.6f,
              .release = 0.06f,
              .duration = 0.42f,
              .volume = 0.3f,
              .partialRatio = 2.0f,
              .partialGain = 0.2f,
              .steps = {0, -2},
              .stepCount = 2,
              .ring = 0.6f};
  }
  log("CueSynth: unknown preset ", static_cast<int>(cue), ", using a soft tick");
  return preset(CuePreset::softTick);
}

}  // namespace qv
