#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace qv {

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // Stopping first keeps the voice from sounding the old clip while clip() already names the new
  // one.
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ >= 0) device_->setVolume(voice_, deviceVolume());
}

void AudioSource::setPitch(float pitch) { pitch_ = std::isfinite(pitch) ? std::clamp(pitch, 0.125f, 8.0f) : 1.0f; }

void AudioSource::setMute(bool mute) {
  mute_ = mute;
  if (voice_ >= 0) device_->setVolume(voice_, deviceVolume());
}

void AudioSource::play() {
  if (!live_) {
    log("audio source on \"", object().name(), "\" not played: it is disabled or its object is inactive");
    return;
  }
  if (!clip_) {
    log("audio source on \"", object().name(), "\" not played: it has no clip");
    return;
  }
  AudioDevice* audio = device();
  if (!audio) return;
  if (voice_ < 0) voice_ = audio->openVoice();
  if (voice_ < 0) {
    log("audio source on \"", object().name(), "\" not played: the device has no voice left");
    return;
  }
  audio->play(voice_, clip_, deviceVolume(), loop_, pitch_);
}

void AudioSource::stop() {
  if (voice_ >= 0) device_->stop(voice_);
}

bool AudioSource::isPlaying() const { return voice_ >= 0 && device_->isPlaying(voice_); }

void AudioSource::onEnabled() { live_ = true; }

void AudioSource::onDisabled() {
  // Clearing live_ makes play() refuse until onEnabled() runs; the voice itself stays reserved.
  live_ = false;
  stop();
}

void AudioSource::onDestroyed() {
  if (voice_ >= 0) device_->closeVoice(voice_);
  voice_ = -1;
}

AudioDevice* AudioSource::device() {
  if (device_) return device_;
  if (auto* audio = engine().system<AudioSystem>()) {
    device_ = &audio->device();
  } else if (!noSystemLogged_) {
    noSystemLogged_ = true;
    log("audio source on \"", object().name(), "\" is silent: the engine has no audio system");
  }
  return device_;
}

}  // namespace qv
