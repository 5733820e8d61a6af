#pragma once
// What plays sound: voices, one per audio source, each playing one clip at a time.
// The real device mixes on a sound card (a restart or a stop fades the old sound out rather than cutting it);
// the headless one only keeps time.

#include <memory>
#include <string>

namespace qv {

class AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  /// Opens the device; false with the reason in `why` when it can't be used.
  virtual bool open(std::string& why) = 0;
  /// Reserves a voice for one source and returns its id, or -1 when none is left.
  virtual int openVoice() = 0;
  /// Stops the voice and frees it for another source.
  virtual void closeVoice(int voice) = 0;
  /// Plays `clip` on the voice from its start at a playback rate `pitch` (2: an octave up, half as long),
  /// in place of whatever it was playing.
  virtual void play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, float pitch) = 0;
  /// Silences the voice.
  virtual void stop(int voice) = 0;
  /// Whether the voice is still playing its clip (a voice at volume 0 still plays).
  virtual bool isPlaying(int voice) const = 0;
  /// Sets the voice's level, 0 to 1, for what it plays now and later.
  virtual void setVolume(int voice, float volume) = 0;
  /// The level the voice plays at, 0 to 1.
  virtual float volume(int voice) const = 0;
};

}  // namespace qv
