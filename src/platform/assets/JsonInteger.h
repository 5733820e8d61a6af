#pragma once
// Reads a JSON integer without wrapping: nlohmann keeps non-negative integers unsigned, so a value above
// the signed range would turn negative in a plain signed read.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

namespace qv {

/// The value when `value` is a JSON integer that fits 64 signed bits; nothing otherwise.
inline std::optional<std::int64_t> jsonInteger(const nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

}  // namespace qv
