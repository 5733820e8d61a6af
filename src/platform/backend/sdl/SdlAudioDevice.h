#pragma once
// The sound card through SDL2's audio device: the card pulls mono float samples from a VoiceMixer on its
// own thread; every call here holds the device's lock while it changes the mixer.

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VoiceMixer.h"

#include <cstdint>
#include <optional>

namespace qv {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  /// Closes the card if it was opened.
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // AudioDevice; the card is asked for 44100 Hz, and SDL converts to what it really plays.
  bool open(std::string& why) override;
  int openVoice() override;
  void closeVoice(int voice) override;
  void play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, float pitch) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVolume(int voice, float volume) override;
  float volume(int voice) const override;

 private:
  static void pull(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t card_ = 0;  // SDL's device id; 0 until opened
  std::optional<VoiceMixer> mixer_;
};

}  // namespace qv
