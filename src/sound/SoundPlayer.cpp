#include "sound/SoundPlayer.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/CueSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "sound/ControlSound.h"

#include <array>

namespace {

using Clip = std::shared_ptr<const qv::AudioClip>;
using qv::CuePreset;

Clip synthesize(CuePreset preset) {
  static const qv::CueSynth synth;
  return qv::AudioClip::fromCue(synth.render(qv::CueSynth::preset(preset)));
}

// One clip per preset, made on first use and kept for the run: every scene's sound player shares them.
const Clip& clipFor(CuePreset preset) {
  static std::array<Clip, 10> clips;
  Clip& clip = clips[static_cast<std::size_t>(preset)];
  if (!clip) clip = synthesize(preset);
  return clip;
}

qv::AudioSource* addCue(qv::SceneObject& player, CuePreset preset) {
  auto& source = player.addComponent<qv::AudioSource>();
  source.setClip(clipFor(preset));
  return &source;
}

}  // namespace

qv::SceneObject& buildSoundPlayer(qv::Engine& engine) {
  qv::SceneObject& player = engine.createObject("ControlSound");
  auto& sound = player.addComponent<ControlSound>();
  sound.soundStart = addCue(player, CuePreset::whoosh);
  sound.soundTouchItem = addCue(player, CuePreset::softTick);
  sound.soundEndGameFail = addCue(player, CuePreset::sadFall);
  sound.soundWarning = addCue(player, CuePreset::warningBeep);
  sound.soundButton = addCue(player, CuePreset::click);
  sound.soundWin = addCue(player, CuePreset::chime);
  sound.soundTouchBottom = addCue(player, CuePreset::heavyTick);
  sound.soundBoom = addCue(player, CuePreset::boom);
  sound.soundPlusBall = addCue(player, CuePreset::pop);
  sound.soundLazer = addCue(player, CuePreset::zap);
  return player;
}

Clip beamSoundClip() { return clipFor(CuePreset::zap); }
