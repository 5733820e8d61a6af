// libFuzzer target: any bytes as a script of timed input. A script either reads whole, its commands in
// time order with finite numbers, or is refused with a message naming its line.

#include "app/Script.h"
#include "FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::Script script;
  std::string error;
  if (!script.parse(qv::fuzz::textOf(data, size), "fuzz.txt", error)) {
    qv::fuzz::check(error.starts_with("fuzz.txt"), "a refusal names the script");
    return 0;
  }
  double previous = 0;
  int line = 0;
  for (const qv::ScriptCommand& command : script.commands()) {
    qv::fuzz::check(std::isfinite(command.time) && command.time >= previous, "times are finite and never go back");
    qv::fuzz::check(command.line > line, "commands keep their line order");
    qv::fuzz::check(std::isfinite(command.point.x) && std::isfinite(command.point.y) && std::isfinite(command.value),
                    "numbers are finite");
    previous = command.time;
    line = command.line;
  }
  return 0;
}
