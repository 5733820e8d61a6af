#pragma once
// The sound card through SDL2_mixer: one mixer channel per voice, each clip converted once to the
// device's format on its first play and kept until the device closes.

#include "platform/audio/AudioDevice.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace qv {

class SdlMixerDevice : public AudioDevice {
 public:
  SdlMixerDevice() = default;
  /// Stops every voice and closes the mixer if it was opened.
  ~SdlMixerDevice() override;
  SdlMixerDevice(const SdlMixerDevice&) = delete;
  SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

  // AudioDevice; the mixer opens at 44100 Hz, and a voice is a mixer channel added on demand.
  bool open(std::string& why) override;
  int openVoice() override;
  void closeVoice(int voice) override;
  void play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVolume(int voice, float volume) override;
  float volume(int voice) const override;

 private:
  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
    std::vector<std::uint8_t> bytes;        // the samples in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };

  /// The clip as a mixer chunk, converted on first use; nullptr for an empty or unconvertible clip.
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
  bool isOpenVoice(int voice) const;

  bool opened_ = false;
  int rate_ = 0;
  std::uint16_t format_ = 0;
  int channels_ = 0;
  int mixerChannels_ = 0;        // channels the mixer has allocated
  std::vector<bool> voiceOpen_;  // by mixer channel
  std::unordered_map<const AudioClip*, Converted> chunks_;
  bool playFailureLogged_ = false;
};

}  // namespace qv
