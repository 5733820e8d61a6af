#include "platform/backend/headless/HeadlessAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <utility>

namespace qv {

bool HeadlessAudioDevice::open(std::string&) { return true; }

int HeadlessAudioDevice::openVoice() {
  auto freed = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.open; });
  if (freed == voices_.end()) freed = voices_.insert(voices_.end(), Voice{});
  *freed = Voice{};
  freed->open = true;
  return static_cast<int>(freed - voices_.begin());
}

void HeadlessAudioDevice::closeVoice(int voice) {
  if (Voice* v = find(voice)) *v = Voice{};
}

void HeadlessAudioDevice::play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                               float pitch) {
  Voice* v = find(voice);
  if (!v || !clip) return;
  v->playing = true;
  v->loop = loop;
  v->endsAt = time_.realtimeSinceStartup() + clip->seconds() / (pitch > 0 ? pitch : 1.0f);
  v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudioDevice::stop(int voice) {
  if (Voice* v = find(voice)) v->playing = false;
}

bool HeadlessAudioDevice::isPlaying(int voice) const {
  const Voice* v = find(voice);
  return v && v->playing && (v->loop || time_.realtimeSinceStartup() < v->endsAt);
}

void HeadlessAudioDevice::setVolume(int voice, float volume) {
  if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

float HeadlessAudioDevice::volume(int voice) const {
  const Voice* v = find(voice);
  return v ? v->volume : 0.0f;
}

HeadlessAudioDevice::Voice* HeadlessAudioDevice::find(int voice) {
  return const_cast<Voice*>(std::as_const(*this).find(voice));
}

const HeadlessAudioDevice::Voice* HeadlessAudioDevice::find(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(voices_.size()) || !voices_[voice].open) return nullptr;
  return &voices_[voice];
}

}  // namespace qv
