#pragma once
// Plays a script during the input stage of each frame, through the same handlers a player's input
// reaches: pointer commands are routed like a finger at the world point's pixel, slider commands press
// and move the slider marked for scripts, `click` clicks a named button. Commands that find nothing to
// act on log one line and the script goes on.

#include "app/Script.h"
#include "platform/core/EngineSystem.h"

#include <cstddef>
#include <iostream>

namespace qv {

class PointerArea;
class Slider;
class UiSystem;

class ScriptRunner : public EngineSystem {
 public:
  /// The pointer id of the script's finger.
  static constexpr int kPointerId = 99;

  /// Plays `script`; `dump` prints to `out`.
  explicit ScriptRunner(Script script, std::ostream& out = std::cout);

  /// Runs every command that is due by this frame's unscaled time.
  void onInput(Engine& engine) override;
  /// Whether every command has run.
  bool finished() const { return next_ >= script_.commands().size(); }

 private:
  void run(Engine& engine, const ScriptCommand& command);
  void routePointer(Engine& engine, UiSystem& ui, const ScriptCommand& command);
  void runSlider(UiSystem& ui, const ScriptCommand& command);
  void click(Engine& engine, const ScriptCommand& command);
  PointerArea* touchArea(UiSystem& ui) const;
  Slider* slider(UiSystem& ui) const;
  std::string where(const ScriptCommand& command) const;

  Script script_;
  std::ostream& out_;
  std::size_t next_ = 0;
};

}  // namespace qv
