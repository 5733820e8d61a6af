// quintavel-cues OUT_DIR: renders every cue of the game's sound player to OUT_DIR/<cue>.wav, each cue
// restarted every 80 ms through the mixer to <cue>-restarted.wav, and the hit tick along a growing chain
// to touch-item-chain.wav; prints each cue's figures (peak and RMS in dB of full scale, the share of its
// energy a phone speaker plays, 200 Hz to 4 kHz, and its largest sample step alone and at a restart).

#include "WavFile.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundMeasure.h"
#include "platform/audio/VoiceMixer.h"
#include "sound/SoundPlayer.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr double kRestartSeconds = 0.08;
constexpr int kRestarts = 6;
constexpr double kChainTickSeconds = 0.12;
constexpr int kChainTicks = 10;
constexpr float kPhoneLowHz = 200;
constexpr float kPhoneHighHz = 4000;

// The hit tick once per chain step, a beat apart, as a long volley plays it.
std::vector<float> chainRun(const std::shared_ptr<const qv::AudioClip>& tick) {
  qv::VoiceMixer mixer(tick->sampleRate());
  const int voice = mixer.openVoice();
  const auto beat = static_cast<std::size_t>(kChainTickSeconds * tick->sampleRate());
  std::vector<float> sound(beat * kChainTicks);
  for (int chain = 0; chain < kChainTicks; ++chain) {
    mixer.play(voice, tick, 1, false, touchItemPitch(chain));
    mixer.mix(std::span<float>(sound).subspan(beat * static_cast<std::size_t>(chain), beat), 1);
  }
  return sound;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quintavel-cues OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "quintavel-cues: cannot make %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }
  std::string why;
  bool written = true;
  std::printf("%-14s %9s %9s %10s %9s %12s\n", "cue", "peak dB", "RMS dB", "200-4k Hz", "own step", "restart step");
  for (const CueDesign& cue : cueDesigns()) {
    const auto& clip = cueClip(cue.preset);
    const std::vector<float> sound = qv::levelsOf(*clip);
    const qv::RestartRun restarted = qv::playRestarted(clip, 1, kRestartSeconds, kRestarts);
    const int rate = clip->sampleRate();
    written = writeWav(out / (std::string(cue.name) + ".wav"), sound, rate, why) &&
              writeWav(out / (std::string(cue.name) + "-restarted.wav"), restarted.sound, rate, why) && written;
    std::printf("%-14s %9.1f %9.1f %9.0f%% %9.3f %12.3f\n", cue.name, qv::decibels(qv::peakLevel(sound)),
                qv::decibels(qv::rmsLevel(sound)), 100.0f * qv::bandShare(sound, rate, kPhoneLowHz, kPhoneHighHz),
                qv::largestStep(sound, 0, sound.size()), qv::restartStep(restarted));
  }
  const auto& tick = cueClip(qv::CuePreset::softTick);
  written = writeWav(out / "touch-item-chain.wav", chainRun(tick), tick->sampleRate(), why) && written;
  if (!written) {
    std::fprintf(stderr, "quintavel-cues: %s\n", why.c_str());
    return 1;
  }
  return 0;
}
