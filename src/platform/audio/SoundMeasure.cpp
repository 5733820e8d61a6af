#include "platform/audio/SoundMeasure.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

constexpr std::size_t kFrame = 1024;
constexpr double kTwoPi = 6.283185307179586;

}  // namespace

float peakLevel(SoundSpan sound) {
  float peak = 0;
  for (const float s : sound) peak = std::max(peak, std::abs(s));
  return peak;
}

float rmsLevel(SoundSpan sound) {
  if (sound.empty()) return 0;
  double sum = 0;
  for (const float s : sound) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(sound.size())));
}

float decibels(float level) { return level > 1e-6f ? 20.0f * std::log10(level) : -120.0f; }

float bandShare(SoundSpan sound, int sampleRate, float lowHz, float highHz) {
  std::array<double, kFrame> window{};
  for (std::size_t i = 0; i < kFrame; ++i) window[i] = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / kFrame);
  std::array<double, kFrame> frame{};
  double inside = 0;
  double total = 0;
  // Half-overlapping frames, the last one padded with silence, so every sample is weighed about equally.
  for (std::size_t start = 0; start < sound.size(); start += kFrame / 2) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      frame[i] = start + i < sound.size() ? sound[start + i] * window[i] : 0.0;
    }
    for (std::size_t bin = 1; bin < kFrame / 2; ++bin) {
      // Goertzel: one bin's power in one pass over the frame.
      const double coefficient = 2.0 * std::cos(kTwoPi * static_cast<double>(bin) / kFrame);
      double previous = 0;
      double before = 0;
      for (const double x : frame) {
        const double next = x + coefficient * previous - before;
        before = previous;
        previous = next;
      }
      const double power = previous * previous + before * before - coefficient * previous * before;
      const double hz = static_cast<double>(bin) * sampleRate / kFrame;
      total += power;
      if (hz >= lowHz && hz <= highHz) inside += power;
    }
  }
  return total > 0 ? static_cast<float>(inside / total) : 0.0f;
}

float largestStep(SoundSpan sound, std::size_t from, std::size_t to) {
  float step = 0;
  for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, sound.size()); ++i) {
    step = std::max(step, std::abs(sound[i] - sound[i - 1]));
  }
  return step;
}

std::vector<float> levelsOf(const AudioClip& clip) {
  std::vector<float> levels;
  levels.reserve(clip.samples().size());
  for (const std::int16_t s : clip.samples()) levels.push_back(static_cast<float>(s) / 32768.0f);
  return levels;
}

RestartRun playRestarted(const std::shared_ptr<const AudioClip>& clip, float pitch, double everySeconds, int restarts) {
  RestartRun run;
  VoiceMixer mixer(clip->sampleRate());
  const int voice = mixer.openVoice();
  const auto interval = static_cast<std::size_t>(std::max(1.0, everySeconds * clip->sampleRate()));
  mixer.play(voice, clip, 1, false, pitch);
  for (int restart = 0; restart < restarts; ++restart) {
    run.sound.resize(run.sound.size() + interval);
    mixer.mix(std::span<float>(run.sound).last(interval), 1);
    run.restarts.push_back(run.sound.size());
    mixer.play(voice, clip, 1, false, pitch);
  }
  const auto tail = static_cast<std::size_t>(clip->seconds() * clip->sampleRate() / pitch) + 2;
  run.sound.resize(run.sound.size() + tail);
  mixer.mix(std::span<float>(run.sound).last(tail), 1);
  return run;
}

float restartStep(const RestartRun& run) {
  float step = 0;
  for (const std::size_t at : run.restarts) step = std::max(step, largestStep(run.sound, at - 2, at + 3));
  return step;
}

}  // namespace qv
