#pragma once
// Figures of a rendered sound, for the cue tool and the tests that hold the cues to a phone speaker:
// levels relative to full scale, how much of the energy lies in a band, and the largest sample-to-sample
// step (a click is a step far above what the sound does on its own).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace qv {

class AudioClip;

/// Samples as fractions of full scale, -1 to 1.
using SoundSpan = std::span<const float>;

/// The largest absolute sample.
float peakLevel(SoundSpan sound);
/// The root mean square of all samples.
float rmsLevel(SoundSpan sound);
/// A level as decibels below full scale; silence is -120.
float decibels(float level);
/// The share, 0 to 1, of the sound's energy between `lowHz` and `highHz`: Hann-windowed frames of
/// 1024 samples (43 Hz apart at 44.1 kHz), each bin counted by its centre. 0 for silence.
float bandShare(SoundSpan sound, int sampleRate, float lowHz, float highHz);
/// The largest |s[i] - s[i-1]| for i in [from, to).
float largestStep(SoundSpan sound, std::size_t from, std::size_t to);

/// The clip as fractions of full scale.
std::vector<float> levelsOf(const AudioClip& clip);

/// What a voice of the mixer makes of a clip played and then restarted at even intervals.
struct RestartRun {
  /// The mixer's output at the clip's own rate.
  std::vector<float> sound;
  /// The sample at which each restart took effect.
  std::vector<std::size_t> restarts;
};
/// Plays `clip` at `pitch` on a VoiceMixer, restarting it `restarts` times `everySeconds` apart, and lets
/// the last play ring out.
RestartRun playRestarted(const std::shared_ptr<const AudioClip>& clip, float pitch, double everySeconds, int restarts);
/// The largest step within two samples of any restart of `run`.
float restartStep(const RestartRun& run);

}  // namespace qv
