#pragma once
// The game's sound design: the ten cues and the beam sound, synthesized once per run.

#include <memory>

namespace qv {
class AudioClip;
class Engine;
class SceneObject;
}  // namespace qv

/// Builds the "ControlSound" object with one audio source per cue; it keeps itself across scenes.
qv::SceneObject& buildSoundPlayer(qv::Engine& engine);

/// The beam's own laser sound, shared by every beam effect.
std::shared_ptr<const qv::AudioClip> beamSoundClip();
