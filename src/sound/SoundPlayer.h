#pragma once
// The game's sound design: the ten cues and the beam sound, synthesized once per run, and the hit tick's
// climb in pitch along a volley's chain.

#include "platform/audio/CueSynth.h"
#include "sound/ControlSound.h"

#include <array>
#include <memory>

namespace qv {
class AudioClip;
class Engine;
class SceneObject;
}  // namespace qv

/// One cue of the sound player: the file name the cue tool gives it, the preset it plays, its source.
struct CueDesign {
  const char* name;
  qv::CuePreset preset;
  qv::AudioSource* ControlSound::*source;
};

/// Every cue of the sound player.
const std::array<CueDesign, 10>& cueDesigns();

/// The synthesized clip of a preset, made on first use and shared for the run.
const std::shared_ptr<const qv::AudioClip>& cueClip(qv::CuePreset preset);

/// Builds the "ControlSound" object with one audio source per cue; it keeps itself across scenes.
qv::SceneObject& buildSoundPlayer(qv::Engine& engine);

/// The beam's own laser sound, shared by every beam effect.
std::shared_ptr<const qv::AudioClip> beamSoundClip();

/// The hit tick's playback rate after `chain` blocks of a volley broke: a step up a major pentatonic scale
/// per block, so a long chain rings higher, up to a tenth above the plain tick.
float touchItemPitch(int chain);
