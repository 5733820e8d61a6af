#pragma once
// Short sound cues synthesized at start instead of loaded from files: one oscillator swept in pitch,
// an optional second partial and noise, shaped by an attack-decay-sustain-release envelope, optionally
// repeated as a run of notes (an arpeggio), optionally high-passed. Mono 16-bit PCM, the same samples on
// every run.

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

/// The oscillator's wave shape; `noise` is white noise low-passed at the swept frequency.
enum class Waveform { sine, square, triangle, saw, noise };

/// Ready-made cues with a mobile-game feel, named by their sound, not by their use.
enum class CuePreset { softTick, heavyTick, boom, zap, chime, pop, whoosh, click, sadFall, warningBeep };

/// Everything that describes one cue; times in seconds, frequencies in hertz, levels from 0 to 1.
struct CueSpec {
  /// The oscillator's shape.
  Waveform wave = Waveform::sine;
  /// Pitch at the start of each note.
  float startHz = 440;
  /// Pitch at the end of each note, reached along an exponential sweep.
  float endHz = 440;
  /// Rise from silence to full level; at least half a millisecond, so no cue clicks.
  float attack = 0.005f;
  /// Fall from full level to the sustain level.
  float decay = 0.05f;
  /// Level held between the decay and the release.
  float sustain = 0.5f;
  /// Fall to silence at the end of each note; at least half a millisecond.
  float release = 0.05f;
  /// Length of the whole cue.
  float duration = 0.2f;
  /// Peak level of the result.
  float volume = 0.5f;
  /// Pitch of a second partial as a multiple of the first (0 for none).
  float partialRatio = 0;
  /// Level of the second partial against the first.
  float partialGain = 0;
  /// Share of low-passed noise mixed into a tonal wave.
  float noiseMix = 0;
  /// Cut-off of that noise at the start of a note; it follows the pitch sweep.
  float noiseHz = 3000;
  /// Pitch of each note in semitones above the base; notes start at equal steps through the cue.
  std::array<float, 4> steps{};
  /// How many of `steps` are used; 0 or 1 plays a single note.
  int stepCount = 0;
  /// How long each note rings, in note steps: 1 ends a note as the next begins, more lets notes overlap,
  /// less leaves a gap. The last note ends with the cue.
  float ring = 1;
  /// Cut-off of a high-pass over the whole cue (0 for none): a phone's speaker plays little below about
  /// 200 Hz, so energy down there only takes loudness from what it can play.
  float highPassHz = 0;
};

/// A synthesized cue.
struct PcmCue {
  /// Mono samples.
  std::vector<std::int16_t> samples;
  /// Samples per second.
  int sampleRate = 44100;
  /// Length in seconds.
  float seconds = 0;
};

class CueSynth {
 public:
  /// A synthesizer for `sampleRate` samples per second; a rate outside 8000..192000 falls back to 44100 (logged).
  explicit CueSynth(int sampleRate = 44100);

  /// Samples per second of everything rendered.
  int sampleRate() const { return sampleRate_; }

  /// Renders `shape`; out-of-range fields are brought into range (logged) rather than refused.
  PcmCue render(const CueSpec& shape) const;

  /// The description of a ready-made cue.
  static CueSpec preset(CuePreset cue);

 private:
  void addNote(const CueSpec& shape, float semitones, std::size_t first, std::size_t length,
               std::vector<float>& mix) const;

  int sampleRate_;
};

}  // namespace qv
