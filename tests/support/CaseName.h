#pragma once
// Readable names for the rows of a parameterised test: "3_market_details_id" rather than a dump of the
// row's bytes. gtest takes only letters, digits and '_', so every other run of characters becomes one '_';
// the row's index in front keeps two rows of the same text apart.

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace qv::test {

inline std::string caseName(std::size_t index, std::string_view text) {
  constexpr std::size_t kLongest = 40;
  std::string name = std::to_string(index) + '_';
  for (const char c : text) {
    if (name.size() >= kLongest) break;
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (name.back() != '_') {
      name += '_';
    }
  }
  if (name.back() == '_') name.pop_back();
  return name;
}

}  // namespace qv::test
