#include "platform/core/StateDump.h"

#include <nlohmann/json.hpp>

namespace qv {

void StateDump::setField(const std::string& name, Provider provider) {
  for (auto& [key, existing] : fields_) {
    if (key == name) {
      existing = std::move(provider);
      return;
    }
  }
  fields_.emplace_back(name, std::move(provider));
}

nlohmann::json StateDump::snapshot() const {
  nlohmann::json all = nlohmann::json::object();
  // A plain nlohmann::json object sorts its keys by name, unlike line().
  for (const auto& [key, provider] : fields_) all[key] = provider();
  return all;
}

std::string StateDump::line() const {
  // Text from outside (a preference key, say) may not be UTF-8; it shows with replacement characters
  // rather than stopping the dump.
  const auto dumped = [](const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  // Written by hand so fields keep the order in which they were added.
  std::string out = "{";
  for (const auto& [key, provider] : fields_) {
    if (out.size() > 1) out += ',';
    out += dumped(key);
    out += ':';
    out += dumped(provider());
  }
  out += '}';
  return out;
}

}  // namespace qv
