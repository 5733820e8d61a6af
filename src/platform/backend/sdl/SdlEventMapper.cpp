#include "platform/backend/sdl/SdlEventMapper.h"

#include "platform/core/Engine.h"
#include "platform/ui/Input.h"

namespace qv {

void SdlEventMapper::setSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
  // With a size of zero there is nothing to scale to; keep the last good factors instead of
  // dividing by zero.
  if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) return;
  // A 540-wide window with 1080 output pixels gives 2, so a click at x 100 lands at 200.
  scaleX_ = static_cast<float>(outputWidth) / static_cast<float>(windowWidth);
  scaleY_ = static_cast<float>(outputHeight) / static_cast<float>(windowHeight);
  outputWidth_ = static_cast<float>(outputWidth);
  outputHeight_ = static_cast<float>(outputHeight);
}

Vec2 SdlEventMapper::fromWindow(float x, float y) const { return {x * scaleX_, y * scaleY_}; }

int SdlEventMapper::fingerSlot(SDL_FingerID finger, bool claim) {
  for (int i = 0; i < kMaxFingers; ++i) {
    if (fingerUsed_[i] && fingers_[i] == finger) return i;
  }
  // Only a down event claims a slot. A finger that found none stays ignored until it is lifted,
  // even when a slot frees meanwhile.
  if (!claim) return -1;
  for (int i = 0; i < kMaxFingers; ++i) {
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = finger;
      return i;
    }
  }
  return -1;
}

void SdlEventMapper::handle(const SDL_Event& event, Input* input, Engine& engine) {
  switch (event.type) {
    case SDL_QUIT: engine.requestQuit(); return;
    case SDL_KEYDOWN:
      if (input && !event.key.repeat &&
          (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE || event.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
        input->pushBackKey();
      }
      return;
    default: break;
  }
  if (!input) return;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches come as finger events; SDL's mouse copies of them would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      input->pushPointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                         Input::kMousePointer,
                         fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      input->pushPointer(PointerPhase::Move, Input::kMousePointer,
                         fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int slot = fingerSlot(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (slot < 0) return;
      const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                 : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                              : PointerPhase::Move;
      // Finger positions are shares of the window; the output covers the same area.
      input->pushPointer(phase, slot + 1, {event.tfinger.x * outputWidth_, event.tfinger.y * outputHeight_});
      if (phase == PointerPhase::Up) fingerUsed_[slot] = false;
      return;
    }
    default: return;
  }
}

}  // namespace qv
