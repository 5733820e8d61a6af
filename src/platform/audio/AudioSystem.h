#pragma once
// The engine's sound: owns the audio device and hands its voices to audio sources.
// The device opens on first use; one that can't open is replaced by a silent headless device,
// so a machine without a sound card runs the same, only quietly.

#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineSystem.h"

#include <memory>

namespace qv {

class Time;

class AudioSystem : public EngineSystem {
 public:
  /// Sound through `device`; `time` is the clock of the silent device that replaces one that can't open.
  AudioSystem(const Time& time, std::unique_ptr<AudioDevice> device);

  /// The device, opened on the first call.
  AudioDevice& device();

 private:
  const Time& time_;
  std::unique_ptr<AudioDevice> device_;
  bool opened_ = false;
};

}  // namespace qv
