#pragma once
// Mixes the voices of a sound card into one stream, sample by sample, in software. Each voice plays a clip
// at a playback rate (a pitch: 2 is an octave up and half as long). A voice restarted or stopped while it
// sounds does not cut its sound off, which clicks: the old sound fades out over a few milliseconds under
// the new one. Level changes glide over the same few milliseconds. Nothing allocates once a voice is open.

#include "platform/audio/VoiceSlots.h"

#include <cstddef>
#include <memory>
#include <span>

namespace qv {

class AudioClip;

class VoiceMixer {
 public:
  /// Seconds over which a cut-off sound fades out and a level change glides.
  static constexpr float kFadeSeconds = 0.006f;

  /// A mixer producing `outputRate` samples per second (at least 1).
  explicit VoiceMixer(int outputRate);

  int outputRate() const { return outputRate_; }

  /// Reserves a voice; a freed one is reused before one is added.
  int openVoice();
  /// Stops the voice at once and frees it.
  void closeVoice(int voice);
  /// Plays `clip` from its start at `volume` and `pitch`; what the voice was playing fades out.
  void play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop, float pitch);
  /// Fades the voice's sound out; it counts as stopped at once.
  void stop(int voice);
  /// Whether the voice plays a clip (a faded-out sound no longer counts).
  bool isPlaying(int voice) const;
  /// The level the voice glides to.
  void setVolume(int voice, float volume);
  float volume(int voice) const;

  /// Writes the next `out.size() / channels` frames, each mono sample copied to every channel; the sum of
  /// loud voices is rounded off softly above -2 dB instead of clipping.
  void mix(std::span<float> out, int channels);

 private:
  struct Playback {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip samples
    double step = 1;      // clip samples per output sample
    float gain = 0;       // the level now
    float target = 0;     // the level it glides to
    bool loop = false;

    bool sounding() const { return clip != nullptr; }
    float next(float glide);
  };
  struct Voice {
    bool open = false;
    Playback playing;
    Playback fading;  // the sound a restart or a stop cut off, on its way to silence
  };

  void fadeOut(Voice& voice);

  int outputRate_;
  float glide_;  // the largest level change per output sample
  VoiceSlots<Voice> voices_;
};

}  // namespace qv
