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

  /// The cue played when a level starts.
  qv::AudioSource* soundStart = nullptr;
  /// The cue played when a block takes a hit.
  qv::AudioSource* soundTouchItem = nullptr;
  /// The cue played when the end panel opens after a loss.
  qv::AudioSource* soundEndGameFail = nullptr;
  /// The cue played when something enters the warning strip.
  qv::AudioSource* soundWarning = nullptr;
  /// The cue played when a button is pressed.
  qv::AudioSource* soundButton = nullptr;
  /// The cue played when the end panel opens after a win.
  qv::AudioSource* soundWin = nullptr;
  /// The cue played when a block reaches the danger line.
  qv::AudioSource* soundTouchBottom = nullptr;
  /// The cue played when a bomb block breaks from a hit.
  qv::AudioSource* soundBoom = nullptr;
  /// The cue played when an extra ball is collected.
  qv::AudioSource* soundPlusBall = nullptr;
  /// The cue played when a ball passes through a laser.
  qv::AudioSource* soundLazer = nullptr;

  /// Plays `soundStart` from its start.
  void PlaySoundStart();
  /// Plays `soundTouchItem`, unless it is still playing, higher the longer the volley's `chain` of broken blocks.
  void PlaySoundTouchItem(int chain = 0);
  /// Plays `soundEndGameFail` from its start.
  void PlaySoundEndGameFail();
  /// Plays `soundWarning` from its start.
  void PlaySoundWarning();
  /// Plays `soundButton` from its start.
  void PlaySoundButton();
  /// Plays `soundWin` from its start.
  void PlaySoundWin();
  /// Plays `soundTouchBottom` from its start.
  void PlaySoundTouchBottom();
  /// Plays `soundBoom` from its start.
  void PlaySoundBoom();
  /// Plays `soundPlusBall` from its start.
  void PlaySoundPlusBall();
  /// Plays `soundLazer`, unless it is still playing.
  void PlaySoundLazer();
  /// Mutes every cue.
  void OffSound();
  /// Unmutes every cue.
  void OnSound();

  /// The first player becomes `instance` (a later one removes its own object); it keeps its object across scenes.
  void onCreated() override;
  /// Clears `instance` when it is this one.
  void onDestroyed() override;

 private:
  void setMuteAll(bool mute);
};
