#include "app/ScriptRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StateDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"

namespace qv {

// The stream is held by reference and has to outlive the runner.
ScriptRunner::ScriptRunner(Script script, std::ostream& out) : script_(std::move(script)), out_(out) {}

// The position only moves forward, so a command runs once, and the loop can stop at the first one
// not yet due because parse keeps times in order. With commands at 1, 1 and 2.5 seconds, a frame
// at 1.2 runs the first two and leaves the third.
void ScriptRunner::onInput(Engine& engine) {
  // The tolerance keeps a command at 1 s from waiting a frame because of rounding in the clock.
  const double now = engine.time().unscaledTime() + 1e-6;
  const auto& commands = script_.commands();
  while (next_ < commands.size() && commands[next_].time <= now) run(engine, commands[next_++]);
}

std::string ScriptRunner::where(const ScriptCommand& command) const {
  return script_.fileName() + ":" + std::to_string(command.line) + ": ";
}

void ScriptRunner::run(Engine& engine, const ScriptCommand& command) {
  UiSystem* ui = engine.system<UiSystem>();
  switch (command.verb) {
    case ScriptVerb::down:
    case ScriptVerb::drag:
    case ScriptVerb::up:
    case ScriptVerb::exit:
    case ScriptVerb::sliderDown:
    case ScriptVerb::slider:
    case ScriptVerb::sliderUp:
      if (!ui) {
        log(where(command), "no screen UI to send the command to");
      } else if (command.verb == ScriptVerb::sliderDown || command.verb == ScriptVerb::slider ||
                 command.verb == ScriptVerb::sliderUp) {
        runSlider(*ui, command);
      } else {
        routePointer(engine, *ui, command);
      }
      return;
    case ScriptVerb::click: click(engine, command); return;
    case ScriptVerb::back:
      if (auto* input = engine.system<Input>()) {
        input->pushBackKey();
      } else {
        log(where(command), "back: no input queue");
      }
      return;
    case ScriptVerb::dump: out_ << engine.state().line() << '\n' << std::flush; return;
    case ScriptVerb::quit: engine.requestQuit(); return;
  }
}

// Layout runs before the search so that positions are up to date when a pointer is routed. The
// first marked area in element order wins.
PointerArea* ScriptRunner::touchArea(UiSystem& ui) const {
  ui.layout();
  for (UiBehaviour* element : ui.elements()) {
    auto* area = dynamic_cast<PointerArea*>(element);
    if (area && area->isScriptTarget()) return area;
  }
  return nullptr;
}

// Works like touchArea, for sliders.
Slider* ScriptRunner::slider(UiSystem& ui) const {
  ui.layout();
  for (UiBehaviour* element : ui.elements()) {
    auto* found = dynamic_cast<Slider*>(element);
    if (found && found->isScriptTarget()) return found;
  }
  return nullptr;
}

void ScriptRunner::routePointer(Engine&, UiSystem& ui, const ScriptCommand& command) {
  const PointerArea* area = touchArea(ui);
  if (!area) {
    log(where(command), "no active touch area is marked for scripts");
    return;
  }
  if (command.verb == ScriptVerb::exit) {
    ui.exitPointer(kPointerId);
    return;
  }
  PointerEvent event;
  event.phase = command.verb == ScriptVerb::down   ? PointerPhase::Down
                : command.verb == ScriptVerb::drag ? PointerPhase::Move
                                                   : PointerPhase::Up;
  event.pointerId = kPointerId;
  event.position = ui.worldToScreen(command.point);
  event.primary = true;
  ui.routePointer(event);
  if (event.phase != PointerPhase::Down) return;
  const SceneObject* pressed = ui.pressedObject(kPointerId);
  if (pressed != &area->object()) {
    log(where(command), "down at (", command.point.x, ", ", command.point.y, ") landed on ",
        pressed ? "\"" + pressed->name() + "\"" : std::string("nothing that takes a press"),
        ", not on the touch area \"", area->object().name(), "\"");
  }
}

void ScriptRunner::runSlider(UiSystem& ui, const ScriptCommand& command) {
  Slider* target = slider(ui);
  if (!target) {
    log(where(command), "no active slider is marked for scripts");
    return;
  }
  switch (command.verb) {
    case ScriptVerb::sliderDown:
      if (!target->press(command.value))
        log(where(command), "slider \"", target->object().name(), "\" is not interactable");
      return;
    case ScriptVerb::slider: target->setValue(command.value); return;
    default:
      if (target->pressed()) {
        target->release();
      } else {
        log(where(command), "slider-up: slider \"", target->object().name(), "\" is not pressed");
      }
      return;
  }
}

// The checks run from the cheapest reason to fail to the click itself, and the first one that
// fails is the one logged. Without a screen UI the cover check is skipped and the button is
// clicked directly.
void ScriptRunner::click(Engine& engine, const ScriptCommand& command) {
  SceneObject* object = engine.find(command.name);
  if (!object) {
    log(where(command), "click ", command.name, ": no active object of that name");
    return;
  }
  auto* button = object->getComponent<Button>();
  const UiSystem* ui = engine.system<UiSystem>();
  if (!button) {
    log(where(command), "click ", command.name, ": the object has no button");
  } else if (ui && !ui->reachable(*object)) {
    log(where(command), "click ", command.name, ": a full-screen view covers it");
  } else if (!button->click()) {
    log(where(command), "click ", command.name, ": the button is not interactable");
  }
}

}  // namespace qv
