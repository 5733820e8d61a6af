#pragma once
// An audio device without a sound card: each voice plays for its clip's length on the run's real
// (unscaled) clock, so a cue keeps playing through a pause and "is playing" turns false exactly as
// on a device, frame for frame the same on every headless run.

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceSlots.h"

namespace qv {

class Time;

class HeadlessAudioDevice : public AudioDevice {
 public:
  /// A device that reads the real clock of `time`.
  explicit HeadlessAudioDevice(const Time& time) : time_(time) {}

  // AudioDevice; opening always succeeds and a freed voice is reused before one is added.
  bool open(std::string& why) override;
  int openVoice() override;
  void closeVoice(int voice) override;
  void play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, float pitch) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVolume(int voice, float volume) override;
  float volume(int voice) const override;

 private:
  struct Voice {
    bool open = false;
    bool playing = false;
    bool loop = false;
    double endsAt = 0;  // real time at which a non-looping clip is over
    float volume = 1;
  };

  const Time& time_;
  VoiceSlots<Voice> voices_;
};

}  // namespace qv
