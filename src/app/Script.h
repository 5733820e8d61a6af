#pragma once
// A script of input at given times, for tests, QA and bots. One command a line:
//   <seconds> <command> [args]      seconds of unscaled time from start; '#' starts a comment
// Commands: down X Y, drag X Y, up X Y, exit (the touch area marked for scripts, world coordinates);
// slider-down V, slider V, slider-up (the slider marked for scripts, V from 0 to 1); click NAME; back;
// dump; quit. Times never go backwards.

#include "platform/core/Math.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class ScriptVerb { down, drag, up, exit, sliderDown, slider, sliderUp, click, back, dump, quit };

/// One line of a script.
struct ScriptCommand {
  double time = 0;  ///< unscaled seconds from start
  ScriptVerb verb = ScriptVerb::dump;
  Vec2 point;        ///< world position of down, drag and up
  float value = 0;   ///< slider-down and slider
  std::string name;  ///< click
  int line = 0;      ///< in the file, from 1
};

class Script {
 public:
  /// The largest script read: a drag every frame for a quarter of an hour fits in a quarter of it.
  static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

  /// Reads `file`; false with `error` set to "file:line: message" (or "file: message") when it can't.
  bool load(const std::filesystem::path& file, std::string& error);
  /// Reads a script's text; `fileName` goes into the error messages.
  bool parse(std::string_view text, const std::string& fileName, std::string& error);

  /// The name errors and messages give.
  const std::string& fileName() const { return fileName_; }
  /// The commands in the order they run.
  const std::vector<ScriptCommand>& commands() const { return commands_; }

 private:
  std::string fileName_;
  std::vector<ScriptCommand> commands_;
};

}  // namespace qv
