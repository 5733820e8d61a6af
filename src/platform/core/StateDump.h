#pragma once
// The one-line JSON description of the running game that --dump-state and the script's `dump` print.
// The engine adds its own fields; game code adds more under its own names.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace qv {

class StateDump {
 public:
  using Provider = std::function<nlohmann::json()>;

  /// Adds or replaces the field `name`; fields print in the order they were first added.
  void setField(const std::string& name, Provider provider);
  /// Every field's current value as one JSON object.
  nlohmann::json snapshot() const;
  /// The snapshot as a single line of text; bytes that are not UTF-8 show as U+FFFD.
  std::string line() const;

 private:
  std::vector<std::pair<std::string, Provider>> fields_;
};

}  // namespace qv
