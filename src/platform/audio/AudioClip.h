#pragma once
// Immutable mono 16-bit samples that audio sources play. Made once at start and shared between sources.

#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

struct PcmCue;

class AudioClip {
 public:
  /// A clip of `samples` at `sampleRate` per second; a rate below 1 falls back to 44100 (logged).
  AudioClip(std::vector<std::int16_t> samples, int sampleRate);
  /// A shared clip holding a synthesized cue.
  static std::shared_ptr<const AudioClip> fromCue(PcmCue cue);

  /// The mono samples.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  /// Samples per second.
  int sampleRate() const { return sampleRate_; }
  /// Length in seconds.
  double seconds() const { return static_cast<double>(samples_.size()) / sampleRate_; }

 private:
  std::vector<std::int16_t> samples_;
  int sampleRate_;
};

}  // namespace qv
