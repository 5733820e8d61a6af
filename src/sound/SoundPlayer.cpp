#include "sound/SoundPlayer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace {

using Clip = std::shared_ptr<const qv::AudioClip>;
using qv::CuePreset;

constexpr std::size_t kPresetCount = 10;
// Semitones of a major pentatonic climb: bright at every step, never a sour interval between neighbours.
constexpr std::array<float, 8> kChainSteps = {0, 2, 4, 7, 9, 12, 14, 16};

Clip synthesize(CuePreset preset) {
  static const qv::CueSynth synth;
  return qv::AudioClip::fromCue(synth.render(qv::CueSynth::preset(preset)));
}

qv::AudioSource* addCue(qv::SceneObject& player, CuePreset preset) {
  auto& source = player.addComponent<qv::AudioSource>();
  source.setClip(cueClip(preset));
  return &source;
}

}  // namespace

const std::array<CueDesign, 10>& cueDesigns() {
  static const std::array<CueDesign, 10> cues = {{
      {"start", CuePreset::whoosh, &ControlSound::soundStart},
      {"touch-item", CuePreset::softTick, &ControlSound::soundTouchItem},
      {"end-game-fail", CuePreset::sadFall, &ControlSound::soundEndGameFail},
      {"warning", CuePreset::warningBeep, &ControlSound::soundWarning},
      {"button", CuePreset::click, &ControlSound::soundButton},
      {"win", CuePreset::chime, &ControlSound::soundWin},
      {"touch-bottom", CuePreset::heavyTick, &ControlSound::soundTouchBottom},
      {"boom", CuePreset::boom, &ControlSound::soundBoom},
      {"plus-ball", CuePreset::pop, &ControlSound::soundPlusBall},
      {"lazer", CuePreset::zap, &ControlSound::soundLazer},
  }};
  return cues;
}

// One clip per preset, kept for the run: every scene's sound player shares them.
const Clip& cueClip(CuePreset preset) {
  static std::array<Clip, kPresetCount> clips;
  Clip& clip = clips[static_cast<std::size_t>(preset)];
  if (!clip) clip = synthesize(preset);
  return clip;
}

qv::SceneObject& buildSoundPlayer(qv::Engine& engine) {
  qv::SceneObject& player = engine.createObject("ControlSound");
  auto& sound = player.addComponent<ControlSound>();
  for (const CueDesign& cue : cueDesigns()) sound.*cue.source = addCue(player, cue.preset);
  return player;
}

Clip beamSoundClip() { return cueClip(CuePreset::zap); }

float touchItemPitch(int chain) {
  const auto step = static_cast<std::size_t>(std::clamp(chain, 0, static_cast<int>(kChainSteps.size()) - 1));
  return std::exp2(kChainSteps[step] / 12.0f);
}
