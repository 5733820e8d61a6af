#pragma once
// The game's sound player: one audio source per cue, kept across scenes.

#include "platform/core/Component.h"

namespace qv {
class AudioSource;
}

class ControlSound : public qv::Component {
 public:
  /// The sound player of the run, set by the first one created; empty before that and after it goes.
  static ControlSound* instance;

  /// The run's sound player, or a silent one with no sources when there is none: callers never check.
  static ControlSound& player();

  qv::AudioSource* soundStart = nullptr;
  qv::AudioSource* soundTouchItem = nullptr;
  qv::AudioSource* soundEndGameFail = nullptr;
  qv::AudioSource* soundWarning = nullptr;
  qv::AudioSource* soundButton = nullptr;
  qv::AudioSource* soundWin = nullptr;
  qv::AudioSource* soundTouchBottom = nullptr;
  qv::AudioSource* soundBoom = nullptr;
  qv::AudioSource* soundPlusBall = nullptr;
  qv::AudioSource* soundLazer = nullptr;

  void PlaySoundStart();
  /// Does nothing while a hit sound is still playing.
  void PlaySoundTouchItem();
  void PlaySoundEndGameFail();
  void PlaySoundWarning();
  void PlaySoundButton();
  void PlaySoundWin();
  void PlaySoundTouchBottom();
  void PlaySoundBoom();
  void PlaySoundPlusBall();
  /// Does nothing while a laser sound is still playing.
  void PlaySoundLazer();
  /// Mutes every cue.
  void OffSound();
  /// Unmutes every cue.
  void OnSound();

  void onCreated() override;
  void onDestroyed() override;

 private:
  void setMuteAll(bool mute);
};
