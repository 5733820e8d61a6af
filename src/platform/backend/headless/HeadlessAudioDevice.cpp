#include "platform/backend/headless/HeadlessAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace qv {

bool HeadlessAudioDevice::open(std::string&) { return true; }

int HeadlessAudioDevice::openVoice() { return voices_.open(); }

void HeadlessAudioDevice::closeVoice(int voice) { voices_.close(voice); }

void HeadlessAudioDevice::play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                               float pitch) {
  Voice* v = voices_.find(voice);
  if (!v || !clip) return;
  v->playing = true;
  v->loop = loop;
  v->endsAt = time_.realtimeSinceStartup() + clip->seconds() / (pitch > 0 ? pitch : 1.0f);
  v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudioDevice::stop(int voice) {
  if (Voice* v = voices_.find(voice)) v->playing = false;
}

bool HeadlessAudioDevice::isPlaying(int voice) const {
  const Voice* v = voices_.find(voice);
  return v && v->playing && (v->loop || time_.realtimeSinceStartup() < v->endsAt);
}

void HeadlessAudioDevice::setVolume(int voice, float volume) {
  if (Voice* v = voices_.find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

float HeadlessAudioDevice::volume(int voice) const {
  const Voice* v = voices_.find(voice);
  return v ? v->volume : 0.0f;
}

}  // namespace qv
