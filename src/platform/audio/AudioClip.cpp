/*
 * Holds the samples behind a playable sound and replaces a sample rate below 1 at construction,
 * because seconds() divides by it.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/CueSynth.h"
#include "platform/core/Log.h"

namespace qv {
namespace {

constexpr int kFallbackRate = 44100;

int usableRate(int rate) {
  if (rate >= 1) return rate;
  log("audio clip with sample rate ", rate, " is played at ", kFallbackRate);
  return kFallbackRate;
}

}  // namespace

AudioClip::AudioClip(std::vector<std::int16_t> samples, int sampleRate)
    : samples_(std::move(samples)), sampleRate_(usableRate(sampleRate)) {}

// Taking the cue by value lets a caller's temporary hand over its sample buffer without a copy.
std::shared_ptr<const AudioClip> AudioClip::fromCue(PcmCue cue) {
  return std::make_shared<const AudioClip>(std::move(cue.samples), cue.sampleRate);
}

}  // namespace qv
