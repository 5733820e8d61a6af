#pragma once
// Turns SDL events into the engine's input: the mouse and each finger become pointers in output pixels
// (the mouse is pointer 0, fingers count from 1; the input queue marks the primary one), Escape and the
// Android back key become the back key, and closing the window asks the engine to quit.

#include "platform/core/Math.h"

#include <SDL.h>

#include <array>

namespace qv {

class Engine;
class Input;

class SdlEventMapper {
 public:
  /// Fingers followed at once; more are ignored.
  static constexpr int kMaxFingers = 10;

  /// Window and output sizes in pixels: they differ on a high-density display.
  void setSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
  /// Handles one event; `input` may be null (then only quitting is handled).
  void handle(const SDL_Event& event, Input* input, Engine& engine);

 private:
  Vec2 fromWindow(float x, float y) const;
  int fingerSlot(SDL_FingerID finger, bool claim);

  float scaleX_ = 1;
  float scaleY_ = 1;
  float outputWidth_ = 540;
  float outputHeight_ = 960;
  std::array<SDL_FingerID, kMaxFingers> fingers_{};
  std::array<bool, kMaxFingers> fingerUsed_{};
};

}  // namespace qv
