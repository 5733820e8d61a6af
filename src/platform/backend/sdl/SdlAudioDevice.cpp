#include "platform/backend/sdl/SdlAudioDevice.h"

#include "platform/backend/sdl/AlsaMessages.h"

#include <SDL.h>

#include <span>

namespace qv {
namespace {

constexpr int kRate = 44100;
constexpr Uint16 kFrames = 512;  // about 12 ms: short enough for a hit to sound on the hit

// Holds the card's lock for one change to the mixer.
class Locked {
 public:
  explicit Locked(SDL_AudioDeviceID card) : card_(card) { SDL_LockAudioDevice(card_); }
  ~Locked() { SDL_UnlockAudioDevice(card_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_AudioDeviceID card_;
};

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
  if (card_ == 0) return;
  SDL_CloseAudioDevice(card_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::open(std::string& why) {
  if (card_ != 0) return true;
  routeAlsaMessagesToDetailLog();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kFrames;
  wanted.callback = &SdlAudioDevice::pull;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  // The mixer fixes the rate before the card starts pulling, so the card is opened at the rate the mixer makes.
  mixer_.emplace(kRate);
  card_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (card_ == 0) {
    why = SDL_GetError();
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(card_, 0);
  return true;
}

void SdlAudioDevice::pull(void* self, std::uint8_t* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
  device->mixer_->mix(out, 1);
}

int SdlAudioDevice::openVoice() {
  if (card_ == 0) return -1;
  const Locked lock(card_);
  return mixer_->openVoice();
}

void SdlAudioDevice::closeVoice(int voice) {
  if (card_ == 0) return;
  const Locked lock(card_);
  mixer_->closeVoice(voice);
}

void SdlAudioDevice::play(int voice, const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                          float pitch) {
  if (card_ == 0) return;
  const Locked lock(card_);
  mixer_->play(voice, clip, volume, loop, pitch);
}

void SdlAudioDevice::stop(int voice) {
  if (card_ == 0) return;
  const Locked lock(card_);
  mixer_->stop(voice);
}

bool SdlAudioDevice::isPlaying(int voice) const {
  if (card_ == 0) return false;
  const Locked lock(card_);
  return mixer_->isPlaying(voice);
}

void SdlAudioDevice::setVolume(int voice, float volume) {
  if (card_ == 0) return;
  const Locked lock(card_);
  mixer_->setVolume(voice, volume);
}

float SdlAudioDevice::volume(int voice) const {
  if (card_ == 0) return 0.0f;
  const Locked lock(card_);
  return mixer_->volume(voice);
}

}  // namespace qv
