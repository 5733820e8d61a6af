#pragma once
// Runs the screen UI: lays the canvases out, draws them into the frame's draw list after the world, and
// routes pointers. A touch goes to the topmost raycast target under it (canvas order, then hierarchy order:
// later siblings and children lie on top), so an element that catches pointers, such as a panel's
// background, hides everything under it.
//
// Add it before the render system (whose draw list it fills) and before any canvas is created: canvases
// and panels register with it as they activate. Without a render system it lays out and routes only.

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"
#include "platform/ui/UiPointer.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

class Canvas;
class Engine;
class Input;
class Panel;
class RenderSystem;
class SceneObject;
class UiBehaviour;

class UiSystem : public EngineSystem {
 public:
  /// Distance in reference pixels a pointer must move before a drag takes it from a press.
  static constexpr float kDragThreshold = 12;
  /// How many pointers can be down at once; more are ignored.
  static constexpr int kMaxPointers = 10;

  /// Adds the `panels` field (names of the active panels) to the engine's state line.
  explicit UiSystem(Engine& engine);

  /// An output-pixel point in world units through the main camera (unchanged without one).
  Vec2 screenToWorld(Vec2 screen) const;
  /// A world point in output pixels through the main camera (unchanged without one).
  Vec2 worldToScreen(Vec2 world) const;

  /// Routes one pointer change to the elements; device input and scripts both come through here.
  void routePointer(const PointerEvent& event);
  /// Tells the element that `pointerId` presses that the pointer left it, as a move off it would.
  void exitPointer(int pointerId);
  /// The object of the element that `pointerId` is pressing, or nullptr.
  SceneObject* pressedObject(int pointerId) const;
  /// The object of the topmost raycast target under an output-pixel point, or nullptr.
  SceneObject* hitTest(Vec2 screen);

  /// Makes `root` (a full-screen view on the topmost canvas) the only thing touches may reach: presses
  /// and drags held elsewhere are cancelled. nullptr ends it.
  void setModal(SceneObject* root);
  /// The view set by setModal, or nullptr.
  SceneObject* modal() const { return modal_; }
  /// Whether a touch may reach `object`: no modal view is up, or `object` lies inside it.
  bool reachable(const SceneObject& object) const;

  /// Lays every canvas out now. Routing and drawing call it when something may have changed.
  void layout();
  /// The active, enabled elements of the last layout in drawing order.
  const std::vector<UiBehaviour*>& elements() const { return behaviours_; }
  /// The active panels, in the order they opened.
  const std::vector<Panel*>& panels() const { return panels_; }

  // Registration, called by the components themselves.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  void addPanel(Panel& panel);
  void removePanel(Panel& panel);
  /// Drops every reference to an element that went inactive.
  void forget(UiBehaviour& element);

  /// Routes this frame's pointer events from the input queue.
  void onInput(Engine& engine) override;
  /// Lays out and draws every canvas.
  void onDraw(Engine& engine) override;
  /// Objects may have gone or come: the next routing lays out again.
  void onEndFrame(Engine& engine) override;

 private:
  struct Node {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    int parent = -1;
    UiRect screen;
    UiRect clip;
    bool clipped = false;
    bool raycast = false;
    int firstBehaviour = 0;
    int behaviourCount = 0;
  };
  struct CanvasEntry {
    Canvas* canvas = nullptr;
    std::uint64_t sequence = 0;
  };
  struct Capture {
    int pointerId = -1;
    bool primary = false;
    Canvas* canvas = nullptr;
    UiBehaviour* press = nullptr;
    UiBehaviour* drag = nullptr;
    Vec2 downAt;
    Vec2 lastAt;
    bool dragging = false;
    bool over = true;
  };

  void visit(SceneObject& object, Canvas& canvas, const LayoutFrame& parentFrame, int parentNode, const UiRect& clip,
             bool clipped);
  int hitNode(Vec2 screen);
  bool isOver(int node, const SceneObject& target) const;
  UiPointer pointerFor(const Capture& capture, Vec2 screen) const;
  Capture* captureOf(int pointerId);
  void pointerDown(const PointerEvent& event);
  void pointerMove(Capture& capture, Vec2 screen);
  void pointerUp(Capture& capture, Vec2 screen);

  // The engine's systems, found on first use and kept.
  RenderSystem* render() const;
  const Input* input() const;

  Engine& engine_;
  mutable RenderSystem* render_ = nullptr;
  mutable const Input* input_ = nullptr;
  std::vector<CanvasEntry> canvases_;
  std::uint64_t canvasSequence_ = 0;
  std::vector<Panel*> panels_;
  std::vector<Node> nodes_;
  std::vector<UiBehaviour*> behaviours_;
  std::array<Capture, kMaxPointers> captures_{};
  UiPainter painter_;
  SceneObject* modal_ = nullptr;
  bool stale_ = true;
};

}  // namespace qv
