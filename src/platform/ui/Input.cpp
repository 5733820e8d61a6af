#include "platform/ui/Input.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace qv {

void Input::pushPointer(PointerPhase phase, int pointerId, Vec2 position) {
  const auto held = std::find(down_.begin(), down_.end(), pointerId);
  const bool wasDown = held != down_.end();
  if (phase == PointerPhase::Down) {
    if (wasDown) return;  // a repeated down without an up: keep the first
    down_.push_back(pointerId);
    if (primary_ < 0) primary_ = pointerId;
  } else if (!wasDown) {
    return;  // hover, or an up whose down happened outside the window
  }
  events_.push_back({phase, pointerId, position, pointerId == primary_});
  if (phase == PointerPhase::Up) {
    down_.erase(held);
    if (primary_ == pointerId) primary_ = -1;
  }
}

bool Input::isDown(int pointerId) const { return std::find(down_.begin(), down_.end(), pointerId) != down_.end(); }

void Input::onInput(Engine& engine) {
  if (quitRequested_) engine.requestQuit();
}

void Input::onEndFrame(Engine&) {
  events_.clear();
  backKeyDown_ = false;
  quitRequested_ = false;
}

}  // namespace qv
