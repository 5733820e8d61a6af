#pragma once
// Plays one clip on its object. A muted source keeps playing, silently, so "is playing" does not
// depend on the mute; deactivating its object or disabling it stops the sound.

#include "platform/core/Component.h"

#include <memory>

namespace qv {

class AudioClip;
class AudioDevice;

class AudioSource : public Component {
 public:
  /// The clip it plays; changing it stops what is playing.
  void setClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  /// Level from 0 to 1 while not muted.
  void setVolume(float volume);
  float volume() const { return volume_; }
  /// Silences the source without stopping it.
  void setMute(bool mute);
  bool mute() const { return mute_; }
  /// Playback rate, 0.125 to 8: 2 plays an octave up in half the time; applies from the next play.
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  /// Starts the clip again at its end until stopped; applies from the next play.
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  /// Plays the clip from its start, restarting it if it is playing; only while active and enabled.
  void play();
  /// Stops the clip.
  void stop();
  /// Whether the clip is sounding (or would be, when muted).
  bool isPlaying() const;
  /// The device voice it plays on; -1 before its first play.
  int voice() const { return voice_; }

  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  /// The engine's audio device, or nullptr (logged once) when the engine has no audio system.
  AudioDevice* device();
  float deviceVolume() const { return mute_ ? 0.0f : volume_; }

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  float pitch_ = 1;
  bool live_ = false;  // between onEnabled and onDisabled
  int voice_ = -1;
  AudioDevice* device_ = nullptr;
  bool noSystemLogged_ = false;
};

}  // namespace qv
