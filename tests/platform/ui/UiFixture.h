#pragma once
// A headless run with the input queue, the screen UI and a render system without a back end, one canvas,
// and helpers that place elements and press the pointer in canvas reference pixels (y up).

#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineHarness.h"

#include <memory>
#include <string>

namespace qv::test {

class UiFixture {
 public:
  /// An output of `width` × `height` pixels; the default shows the reference rectangle 1:1.
  explicit UiFixture(int width = 1080, int height = 1920) {
    Engine& e = harness.engine();
    input = &e.addSystem(std::make_unique<Input>());
    ui = &e.addSystem(std::make_unique<UiSystem>(e));
    RenderConfig config;
    config.outputWidth = width;
    config.outputHeight = height;
    render = &e.addSystem(std::make_unique<RenderSystem>(config));
    canvas = &e.createObject("Canvas").addComponent<Canvas>();
  }

  Engine& engine() { return harness.engine(); }

  /// A child of `parent` (the canvas by default) of `size`, its centre at `center` on the parent.
  SceneObject& element(const std::string& name, Vec2 center, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& object = engine().createObject(name, parent ? parent : &canvas->object());
    object.addComponent<RectTransform>().place({0, 0}, center, size);
    return object;
  }

  /// The output pixel of a canvas point, as of the last layout.
  Vec2 screen(Vec2 canvasPoint) {
    ui->layout();
    const UiRect r = canvas->toScreen({canvasPoint.x, canvasPoint.y, 0, 0});
    return {r.x, r.y};
  }
  void down(Vec2 at, int id = 1) { input->pushPointer(PointerPhase::Down, id, screen(at)); }
  void move(Vec2 at, int id = 1) { input->pushPointer(PointerPhase::Move, id, screen(at)); }
  void up(Vec2 at, int id = 1) { input->pushPointer(PointerPhase::Up, id, screen(at)); }
  /// Runs one frame, delivering what was pushed.
  void step(int frames = 1) { harness.step(frames); }

  EngineHarness harness;
  Input* input = nullptr;
  UiSystem* ui = nullptr;
  RenderSystem* render = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace qv::test
