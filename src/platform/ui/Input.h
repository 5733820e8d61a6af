#pragma once
// This frame's input: the back ends push events into it before the frame (the script its back key during
// the input stage); the UI and the game read them; they are forgotten at the end of the frame.
// Positions are in output pixels, y down, the same space DrawList uses.

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/render/Viewport.h"

#include <vector>

namespace qv {

enum class PointerPhase { Down, Move, Up };

/// One pointer change: a finger or the mouse went down, moved or went up.
struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  int pointerId = 0;     ///< stable from down to up; the mouse is 0, fingers count from 1
  Vec2 position;         ///< output pixels, y down
  bool primary = false;  ///< the pointer that went down while no other was held
};

class Input : public EngineSystem {
 public:
  /// Pointer id of the mouse.
  static constexpr int kMousePointer = 0;

  // Pushed by the back ends.
  /// Queues a pointer change; a move of a pointer that is not down is a hover and is dropped.
  void pushPointer(PointerPhase phase, int pointerId, Vec2 position);
  /// The device back key (Escape, Android back) went down; dropped while the back key is held.
  void pushBackKey() { backKeyDown_ = !backKeyHeld_; }
  /// While held (a full-screen view is up) the back key reaches nobody, this frame's press included.
  void setBackKeyHeld(bool held) {
    backKeyHeld_ = held;
    if (held) backKeyDown_ = false;
  }
  /// The window or the system asks the application to end.
  void pushQuit() { quitRequested_ = true; }
  /// Where the game's 9:16 area sits in the output; set by the back end on start and on resize.
  void setViewport(Viewport viewport) { viewport_ = viewport; }

  // Read by the UI and the game.
  /// This frame's pointer changes, in the order they happened.
  const std::vector<PointerEvent>& pointerEvents() const { return events_; }
  /// Whether the back key went down this frame.
  bool backKeyDown() const { return backKeyDown_; }
  /// Takes this frame's back key for a screen that owns it, so nothing later in the frame sees it.
  void takeBackKey() { backKeyDown_ = false; }
  /// Whether a quit was asked for this frame.
  bool quitRequested() const { return quitRequested_; }
  const Viewport& viewport() const { return viewport_; }
  /// Whether that pointer is down now (after this frame's events).
  bool isDown(int pointerId) const;
  /// The primary pointer's id while it is down, else -1.
  int primaryPointer() const { return primary_; }

  /// Passes a quit request to the engine.
  void onInput(Engine& engine) override;
  /// Forgets this frame's events.
  void onEndFrame(Engine& engine) override;

 private:
  std::vector<PointerEvent> events_;
  std::vector<int> down_;  // ids of the pointers held
  int primary_ = -1;
  bool backKeyDown_ = false;
  bool backKeyHeld_ = false;
  bool quitRequested_ = false;
  Viewport viewport_;
};

}  // namespace qv
