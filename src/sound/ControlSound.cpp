#include "sound/ControlSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/SceneObject.h"
#include "sound/SoundPlayer.h"

ControlSound* ControlSound::instance = nullptr;

namespace {

qv::ResetOnNewRun resetInstance{[] { ControlSound::instance = nullptr; }};

void restart(qv::AudioSource* source) {
  if (source) source->play();
}

void startUnlessPlaying(qv::AudioSource* source) {
  if (source && !source->isPlaying()) source->play();
}

}  // namespace

ControlSound& ControlSound::player() {
  // Every cue of a player without audio sources does nothing, so this one stays silent and costs nothing.
  static ControlSound silent;
  return instance ? *instance : silent;
}

void ControlSound::onCreated() {
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    engine().destroy(object());
  }
  engine().keepAcrossScenes(object());
}

void ControlSound::onDestroyed() {
  if (instance == this) instance = nullptr;
}

void ControlSound::PlaySoundStart() { restart(soundStart); }
void ControlSound::PlaySoundTouchItem(int chain) {
  if (!soundTouchItem || soundTouchItem->isPlaying()) return;
  soundTouchItem->setPitch(touchItemPitch(chain));
  soundTouchItem->play();
}
void ControlSound::PlaySoundEndGameFail() { restart(soundEndGameFail); }
void ControlSound::PlaySoundWarning() { restart(soundWarning); }
void ControlSound::PlaySoundButton() { restart(soundButton); }
void ControlSound::PlaySoundWin() { restart(soundWin); }
void ControlSound::PlaySoundTouchBottom() { restart(soundTouchBottom); }
void ControlSound::PlaySoundBoom() { restart(soundBoom); }
void ControlSound::PlaySoundPlusBall() { restart(soundPlusBall); }
void ControlSound::PlaySoundLazer() { startUnlessPlaying(soundLazer); }

void ControlSound::OffSound() { setMuteAll(true); }
void ControlSound::OnSound() { setMuteAll(false); }

void ControlSound::setMuteAll(bool mute) {
  for (qv::AudioSource* source : {soundStart, soundTouchItem, soundEndGameFail, soundWarning, soundButton, soundWin,
                                  soundTouchBottom, soundBoom, soundPlusBall, soundLazer}) {
    if (source) source->setMute(mute);
  }
}
