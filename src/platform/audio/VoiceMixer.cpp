#include "platform/audio/VoiceMixer.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {
namespace {

constexpr float kKnee = 0.8f;  // about -2 dB: louder sums are rounded off
constexpr float kLowestPitch = 0.125f;
constexpr float kHighestPitch = 8.0f;

float roundedOff(float x) {
  const float size = std::abs(x);
  if (size <= kKnee) return x;
  const float over = (1.0f - kKnee) * std::tanh((size - kKnee) / (1.0f - kKnee));
  return std::copysign(kKnee + over, x);
}

}  // namespace

float VoiceMixer::Playback::next(float glide) {
  const std::vector<std::int16_t>& samples = clip->samples();
  const auto length = static_cast<double>(samples.size());
  if (loop && position >= length) position = std::fmod(position, length);
  if (position >= length) {
    clip.reset();
    return 0.0f;
  }
  const auto at = static_cast<std::size_t>(position);
  const float fraction = static_cast<float>(position - static_cast<double>(at));
  const float here = samples[at];
  // The sample after the last is the first again for a loop, silence otherwise.
  const float after = at + 1 < samples.size() ? samples[at + 1] : (loop ? samples.front() : 0.0f);
  gain += std::clamp(target - gain, -glide, glide);
  position += step;
  return (here + (after - here) * fraction) * (gain / 32768.0f);
}

VoiceMixer::VoiceMixer(int outputRate)
    : outputRate_(std::max(1, outputRate)),
      glide_(1.0f / std::max(1.0f, kFadeSeconds * static_cast<float>(outputRate_))) {}

int VoiceMixer::openVoice() { return voices_.open(); }

void VoiceMixer::closeVoice(int voice) { voices_.close(voice); }

void VoiceMixer::play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, float pitch) {
  Voice* v = voices_.find(voice);
  if (!v || !clip || clip->samples().empty()) return;
  fadeOut(*v);
  const float level = std::clamp(volume, 0.0f, 1.0f);
  const float rate = std::isfinite(pitch) ? std::clamp(pitch, kLowestPitch, kHighestPitch) : 1.0f;
  // A clip starts at its own level: the cues rise from silence themselves.
  v->playing = Playback{.clip = clip,
                        .step = static_cast<double>(clip->sampleRate()) / outputRate_ * rate,
                        .gain = level,
                        .target = level,
                        .loop = loop};
}

void VoiceMixer::stop(int voice) {
  if (Voice* v = voices_.find(voice)) fadeOut(*v);
}

bool VoiceMixer::isPlaying(int voice) const {
  const Voice* v = voices_.find(voice);
  return v && v->playing.sounding();
}

void VoiceMixer::setVolume(int voice, float volume) {
  if (Voice* v = voices_.find(voice)) v->playing.target = std::clamp(volume, 0.0f, 1.0f);
}

float VoiceMixer::volume(int voice) const {
  const Voice* v = voices_.find(voice);
  return v ? v->playing.target : 0.0f;
}

void VoiceMixer::mix(std::span<float> out, int channels) {
  const auto width = static_cast<std::size_t>(std::max(1, channels));
  for (std::size_t frame = 0; frame + width <= out.size(); frame += width) {
    float sum = 0;
    for (Voice& v : voices_.all()) {
      if (v.playing.sounding()) sum += v.playing.next(glide_);
      if (v.fading.sounding()) {
        sum += v.fading.next(glide_);
        if (v.fading.gain <= 0.0f) v.fading.clip.reset();
      }
    }
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(frame), width, roundedOff(sum));
  }
}

void VoiceMixer::fadeOut(Voice& voice) {
  if (!voice.playing.sounding()) return;
  // A sound not mixed yet has made no sound to fade (two plays between two mixes); one that has takes the
  // fading place, whose sound has faded for as long as the newer one played.
  if (voice.playing.position > 0) voice.fading = std::move(voice.playing);
  voice.fading.target = 0;
  voice.playing = Playback{};
}

}  // namespace qv
