#include "platform/backend/sdl/SdlMixerDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/backend/sdl/AlsaMessages.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

constexpr int kRate = 44100;
constexpr int kChunkFrames = 1024;  // about 23 ms: short enough for a hit to sound on the hit

int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

SdlMixerDevice::~SdlMixerDevice() {
  if (!opened_) return;
  // Channels stop before their chunks are freed, and chunks go before the mixer closes. Clips that
  // failed have a null chunk, which Mix_FreeChunk ignores.
  Mix_HaltChannel(-1);
  for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerDevice::open(std::string& why) {
  if (opened_) return true;
  routeAlsaMessagesToDetailLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
    why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_QuerySpec(&rate_, &format_, &channels_);
  mixerChannels_ = Mix_AllocateChannels(-1);
  opened_ = true;
  return true;
}

int SdlMixerDevice::openVoice() {
  if (!opened_) return -1;
  auto freed = std::find(voiceOpen_.begin(), voiceOpen_.end(), false);
  // With voices 0 and 2 open this is 1; with none free it is the next number, and the mixer gets
  // another channel if it has too few.
  const int voice = static_cast<int>(freed - voiceOpen_.begin());
  if (voice >= mixerChannels_) {
    mixerChannels_ = Mix_AllocateChannels(voice + 1);
    if (voice >= mixerChannels_) return -1;
  }
  if (freed == voiceOpen_.end()) {
    voiceOpen_.push_back(true);
  } else {
    *freed = true;
  }
  // A reused channel still has the volume of its last voice.
  Mix_Volume(voice, MIX_MAX_VOLUME);
  return voice;
}

void SdlMixerDevice::closeVoice(int voice) {
  if (!isOpenVoice(voice)) return;
  Mix_HaltChannel(voice);
  voiceOpen_[voice] = false;
}

void SdlMixerDevice::play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
  if (!isOpenVoice(voice) || !clip) return;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return;
  Mix_Volume(voice, mixerVolume(volume));
  if (Mix_PlayChannel(voice, chunk, loop ? -1 : 0) < 0 && !playFailureLogged_) {
    playFailureLogged_ = true;
    log("audio: a clip could not be played: ", Mix_GetError());
  }
}

void SdlMixerDevice::stop(int voice) {
  if (isOpenVoice(voice)) Mix_HaltChannel(voice);
}

bool SdlMixerDevice::isPlaying(int voice) const { return isOpenVoice(voice) && Mix_Playing(voice) != 0; }

void SdlMixerDevice::setVolume(int voice, float volume) {
  if (isOpenVoice(voice)) Mix_Volume(voice, mixerVolume(volume));
}

float SdlMixerDevice::volume(int voice) const {
  if (!isOpenVoice(voice)) return 0.0f;
  return static_cast<float>(Mix_Volume(voice, -1)) / MIX_MAX_VOLUME;
}

Mix_Chunk* SdlMixerDevice::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
  // A clip that failed stays in the table without a chunk, so it is reported once, not on every play.
  auto [entry, added] = chunks_.try_emplace(clip.get());
  Converted& converted = entry->second;
  if (!added) return converted.chunk;
  converted.clip = clip;
  if (clip->samples().empty()) return nullptr;

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->sampleRate(), format_, static_cast<Uint8>(channels_), rate_) < 0) {
    log("audio: a clip at ", clip->sampleRate(), " Hz cannot be converted for the device: ", SDL_GetError());
    return nullptr;
  }
  const auto length = static_cast<int>(clip->samples().size() * sizeof(std::int16_t));
  // The conversion works in place, so the buffer needs room for its largest stage: 1000 samples
  // are 2000 bytes, and a len_mult of 2 makes it 4000.
  converted.bytes.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(converted.bytes.data(), clip->samples().data(), static_cast<std::size_t>(length));
  cvt.buf = converted.bytes.data();
  cvt.len = length;
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    log("audio: a clip could not be converted for the device: ", SDL_GetError());
    converted.bytes.clear();
    return nullptr;
  }
  // Trimmed before the chunk is made, because resizing later could move the bytes away from the
  // chunk's pointer.
  converted.bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : length));
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  if (!converted.chunk) log("audio: a clip could not be loaded into the mixer: ", Mix_GetError());
  return converted.chunk;
}

bool SdlMixerDevice::isOpenVoice(int voice) const {
  return voice >= 0 && voice < static_cast<int>(voiceOpen_.size()) && voiceOpen_[voice];
}

}  // namespace qv
