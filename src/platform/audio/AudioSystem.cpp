#include "platform/audio/AudioSystem.h"

#include "platform/backend/headless/HeadlessAudioDevice.h"
#include "platform/core/Log.h"

namespace qv {

AudioSystem::AudioSystem(const Time& time, std::unique_ptr<AudioDevice> device)
    : time_(time), device_(std::move(device)) {}

AudioDevice& AudioSystem::device() {
  if (!opened_) {
    opened_ = true;
    std::string why;
    if (!device_ || !device_->open(why)) {
      logDetail("audio device unavailable (", why.empty() ? "none given" : why, "); playing silently");
      device_ = std::make_unique<HeadlessAudioDevice>(time_);
    }
  }
  return *device_;
}

}  // namespace qv
