#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace qv {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
  // The callback holds `this`, so it must not run once this system is gone. Names come out in the
  // order the panels were added.
  engine.state().setField("panels", [this] {
    nlohmann::json names = nlohmann::json::array();
    for (const Panel* panel : panels_) names.push_back(panel->object().name());
    return names;
  });
}

RenderSystem* UiSystem::render() const {
  // A failed lookup is not remembered, so a render system added later is still found.
  if (!render_) render_ = engine_.system<RenderSystem>();
  return render_;
}

const Input* UiSystem::input() const {
  if (!input_) input_ = engine_.system<Input>();
  return input_;
}

Vec2 UiSystem::screenToWorld(Vec2 screen) const {
  const Camera* camera = render() ? render()->mainCamera() : nullptr;
  return camera ? camera->screenToWorld(screen) : screen;
}

Vec2 UiSystem::worldToScreen(Vec2 world) const {
  const Camera* camera = render() ? render()->mainCamera() : nullptr;
  return camera ? camera->worldToScreen(world) : world;
}

// ---- registration ----

void UiSystem::addCanvas(Canvas& canvas) {
  // The growing sequence breaks ties between equal sort orders: the canvas added later is drawn on
  // top.
  canvases_.push_back({&canvas, ++canvasSequence_});
  stale_ = true;
}

void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const CanvasEntry& e) { return e.canvas == &canvas; });
  // Pointers held on this canvas stay captured but lose the link; pointerFor() then reports the
  // plain screen point and the drag threshold is unscaled.
  for (Capture& capture : captures_) {
    if (capture.canvas == &canvas) capture.canvas = nullptr;
  }
  stale_ = true;
}

void UiSystem::addPanel(Panel& panel) { panels_.push_back(&panel); }

void UiSystem::removePanel(Panel& panel) { std::erase(panels_, &panel); }

void UiSystem::forget(UiBehaviour& element) {
  for (Capture& capture : captures_) {
    if (capture.press != &element && capture.drag != &element) continue;
    // Both links are cleared before the call, so an element holding the press and the drag is told
    // once. If another element holds the other half, it keeps it.
    if (capture.press == &element) capture.press = nullptr;
    if (capture.drag == &element) capture.drag = nullptr;
    element.pressCancelled();
  }
  // The slot is emptied rather than erased, because nodes find their elements by index and an
  // erase would shift the later ones. Loops over behaviours_ therefore check for null.
  std::replace(behaviours_.begin(), behaviours_.end(), &element, static_cast<UiBehaviour*>(nullptr));
  stale_ = true;
}

void UiSystem::setModal(SceneObject* root) {
  modal_ = root;
  if (!root) return;
  for (Capture& capture : captures_) {
    const UiBehaviour* held = capture.press ? capture.press : capture.drag;
    // Free slots are passed over, and pointers held by something under the new root carry on.
    if (capture.pointerId < 0 || (held && reachable(held->object()))) continue;
    // Kept aside because the reset wipes it; the element is told only once the slot is free.
    UiBehaviour* press = capture.press;
    capture = Capture{};
    if (press) press->pressCancelled();
  }
  stale_ = true;
}

bool UiSystem::reachable(const SceneObject& object) const {
  if (!modal_) return true;
  for (const SceneObject* at = &object; at; at = at->parent()) {
    if (at == modal_) return true;
  }
  return false;
}

// ---- layout ----

void UiSystem::layout() {
  stale_ = false;
  nodes_.clear();
  behaviours_.clear();
  std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
    if (a.canvas->sortOrder() != b.canvas->sortOrder()) return a.canvas->sortOrder() < b.canvas->sortOrder();
    return a.sequence < b.sequence;
  });
  // The render system knows where the picture is drawn; the input queue hears of it from the back end.
  const Input* input = this->input();
  const Viewport viewport = render() ? render()->viewport() : input ? input->viewport() : Viewport{};
  for (const CanvasEntry& entry : canvases_) {
    Canvas& canvas = *entry.canvas;
    canvas.fit(viewport);
    const LayoutFrame root{{0, 0}, canvas.size(), {1, 1}};
    visit(canvas.object(), canvas, root, -1, {}, false);
  }
}

void UiSystem::visit(SceneObject& object, Canvas& canvas, const LayoutFrame& parentFrame, int parentNode,
                     const UiRect& clip, bool clipped) {
  const bool isRoot = parentNode < 0;
  RectTransform* rect = isRoot ? nullptr : object.getComponent<RectTransform>();
  const LayoutFrame frame = rect ? rect->layout(parentFrame, canvas) : parentFrame;

  const int index = static_cast<int>(nodes_.size());
  Node node;
  node.object = &object;
  node.canvas = &canvas;
  node.parent = parentNode;
  node.screen = rect ? rect->screenRect()
                     : canvas.toScreen({frame.origin.x, frame.origin.y, frame.size.x * frame.scale.x,
                                        frame.size.y * frame.scale.y});
  node.clip = clip;
  node.clipped = clipped;
  node.firstBehaviour = static_cast<int>(behaviours_.size());
  bool clipsChildren = false;
  for (const auto& component : object.components()) {
    auto* element = SceneObject::as<UiBehaviour>(component.get());
    if (!element || !element->enabled()) continue;
    behaviours_.push_back(element);
    node.raycast = node.raycast || element->raycastTarget();
    clipsChildren = clipsChildren || element->clipsChildren();
  }
  node.behaviourCount = static_cast<int>(behaviours_.size()) - node.firstBehaviour;
  nodes_.push_back(node);

  UiRect childClip = clip;
  if (clipsChildren) childClip = clipped ? clip.intersect(node.screen) : node.screen;
  const bool childClipped = clipped || clipsChildren;
  for (SceneObject* child : object.children()) {
    if (!child->activeInHierarchy() || child->isDestroyed() || child->getComponent<Canvas>()) continue;
    visit(*child, canvas, frame, index, childClip, childClipped);
  }
}

// ---- drawing ----

void UiSystem::onDraw(Engine&) {
  // Laid out again even when not stale, so moves made since the last hit test show in this frame.
  // An element's draw() must not cause another layout, which would rebuild nodes_ during the loop.
  layout();
  if (!render()) return;
  const Canvas* current = nullptr;
  for (const Node& node : nodes_) {
    // The nodes of one canvas are adjacent, so begin() runs once for each canvas that has nodes.
    if (node.canvas != current) {
      current = node.canvas;
      painter_.begin(*render(), current->sortOrder(), current->scale());
    }
    painter_.setClip(node.clip, node.clipped);
    for (int i = 0; i < node.behaviourCount; ++i) {
      if (UiBehaviour* element = behaviours_[node.firstBehaviour + i]) element->draw(painter_, node.screen);
    }
  }
}

// Objects may move between frames, so the first hit test of the next one has to lay out afresh.
void UiSystem::onEndFrame(Engine&) { stale_ = true; }

// ---- routing ----

int UiSystem::hitNode(Vec2 screen) {
  // The index returned is good only until the next layout.
  if (stale_) layout();
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const Node& node = nodes_[i];
    if (!node.raycast || !node.screen.contains(screen)) continue;
    // The part of an element scrolled out of its viewport cannot be hit, even though its rectangle
    // reaches there.
    if (node.clipped && !node.clip.contains(screen)) continue;
    return i;
  }
  return -1;
}

SceneObject* UiSystem::hitTest(Vec2 screen) {
  const int node = hitNode(screen);
  return node >= 0 ? nodes_[node].object : nullptr;
}

bool UiSystem::isOver(int node, const SceneObject& target) const {
  // Climbs from the hit node, so a pointer over a button's child still counts as over the button.
  for (int n = node; n >= 0; n = nodes_[n].parent) {
    if (nodes_[n].object == &target) return true;
  }
  return false;
}

UiSystem::Capture* UiSystem::captureOf(int pointerId) {
  // Free slots carry the id -1, so asking for -1 finds one; null then means every slot is taken.
  for (Capture& capture : captures_) {
    if (capture.pointerId == pointerId) return &capture;
  }
  return nullptr;
}

UiPointer UiSystem::pointerFor(const Capture& capture, Vec2 screen) const {
  UiPointer pointer;
  pointer.pointerId = capture.pointerId;
  pointer.primary = capture.primary;
  pointer.screen = screen;
  pointer.canvas = capture.canvas ? capture.canvas->toCanvas(screen) : screen;
  pointer.world = screenToWorld(screen);
  return pointer;
}

SceneObject* UiSystem::pressedObject(int pointerId) const {
  for (const Capture& capture : captures_) {
    // Gives null once a drag has taken the pointer over, since the press is cleared at that
    // moment.
    if (capture.pointerId == pointerId && capture.press) return &capture.press->object();
  }
  return nullptr;
}

void UiSystem::onInput(Engine&) {
  const Input* input = this->input();
  if (!input) return;
  for (const PointerEvent& event : input->pointerEvents()) routePointer(event);
}

void UiSystem::routePointer(const PointerEvent& event) {
  Capture* capture = captureOf(event.pointerId);
  switch (event.phase) {
    case PointerPhase::Down:
      // A second down for a held pointer is ignored, and so are moves and ups of a pointer that
      // captured nothing.
      if (!capture) pointerDown(event);
      break;
    case PointerPhase::Move:
      if (capture) pointerMove(*capture, event.position);
      break;
    case PointerPhase::Up:
      if (capture) pointerUp(*capture, event.position);
      break;
  }
}

void UiSystem::pointerDown(const PointerEvent& event) {
  Capture* capture = captureOf(-1);
  if (!capture) return;
  const int hit = hitNode(event.position);
  if (hit < 0) return;
  *capture = Capture{};
  capture->pointerId = event.pointerId;
  capture->primary = event.primary;
  capture->canvas = nodes_[hit].canvas;
  capture->downAt = capture->lastAt = event.position;
  // Press and drag are looked for separately on the way up: a button inside a scrolling list can
  // take the press while the list takes the drag. On one object the earlier component wins.
  for (int n = hit; n >= 0 && !(capture->press && capture->drag); n = nodes_[n].parent) {
    for (int i = 0; i < nodes_[n].behaviourCount; ++i) {
      UiBehaviour* element = behaviours_[nodes_[n].firstBehaviour + i];
      if (!element) continue;
      if (!capture->press && element->takesPress()) capture->press = element;
      if (!capture->drag && element->takesDrag()) capture->drag = element;
    }
  }
  if (!capture->press && !capture->drag) {
    capture->pointerId = -1;  // a blocker took it: nothing under it hears of the touch
    return;
  }
  const UiPointer pointer = pointerFor(*capture, event.position);
  stale_ = true;
  if (capture->press) capture->press->pointerDown(pointer);
  // Read again from the capture, because pointerDown() may have disabled the element and cleared
  // it.
  if (capture->drag && capture->drag == capture->press) {
    capture->dragging = true;
    capture->drag->dragBegin(pointer);
  }
}

void UiSystem::pointerMove(Capture& capture, Vec2 screen) {
  capture.lastAt = screen;
  const UiPointer pointer = pointerFor(capture, screen);
  if (capture.press) {
    const int hit = hitNode(screen);
    const bool over = hit >= 0 && isOver(hit, capture.press->object());
    // Only a change is reported, so moving about inside the element sends nothing.
    if (over != capture.over) {
      capture.over = over;
      stale_ = true;
      if (over) {
        capture.press->pointerEnter(pointer);
      } else {
        capture.press->pointerExit(pointer);
      }
    }
  }
  if (!capture.drag) return;
  if (!capture.dragging) {
    // The threshold is scaled to output pixels: at a canvas scale of 2 the finger must travel
    // twice as many of them.
    const float threshold = kDragThreshold * (capture.canvas ? capture.canvas->scale() : 1.0f);
    if ((screen - capture.downAt).length() <= threshold) return;
    capture.dragging = true;
    stale_ = true;
    if (UiBehaviour* press = capture.press) {
      // Cleared before the call, so an element that disables itself in the handler is not
      // cancelled a second time by forget().
      capture.press = nullptr;
      press->pressCancelled();
    }
    // From where the press began, so the content stays under the finger.
    if (capture.drag) capture.drag->dragBegin(pointerFor(capture, capture.downAt));
  }
  stale_ = true;
  if (capture.drag) capture.drag->drag(pointer);
}

void UiSystem::pointerUp(Capture& capture, Vec2 screen) {
  // Built before the reset below, which wipes the pointer's id and canvas.
  const UiPointer pointer = pointerFor(capture, screen);
  UiBehaviour* press = capture.press;
  // A drag that never passed the threshold was never begun, so it gets no end.
  UiBehaviour* drag = capture.dragging ? capture.drag : nullptr;
  capture = Capture{};  // released before the handlers run, so one that presses again starts afresh
  stale_ = true;
  if (press) {
    const int hit = hitNode(screen);
    press->pointerUp(pointer, hit >= 0 && isOver(hit, press->object()));
  }
  // The press handler may have switched the drag element off.
  if (drag && std::find(behaviours_.begin(), behaviours_.end(), drag) != behaviours_.end()) drag->dragEnd(pointer);
}

void UiSystem::exitPointer(int pointerId) {
  Capture* capture = captureOf(pointerId);
  if (!capture || !capture->press || !capture->over) return;
  // The pointer stays captured, so a later move back over the element sends pointerEnter().
  // Clearing `over` keeps the exit from being sent twice.
  capture->over = false;
  stale_ = true;
  capture->press->pointerExit(pointerFor(*capture, capture->lastAt));
}

}  // namespace qv
