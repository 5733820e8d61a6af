#pragma once
// Builds level texts from cells by list index, so fixtures say where a block is rather than how the
// text spells it (the text lists the highest list index first).

#include <map>
#include <string>
#include <utility>

namespace qv::test {

/// A level text of `count` cells; `cells` maps list index to (code, value), all others empty.
inline std::string levelText(const std::map<int, std::pair<int, int>>& cells, int count) {
  std::string codes, values;
  for (int i = count - 1; i >= 0; --i) {
    const auto found = cells.find(i);
    const auto [code, value] = found == cells.end() ? std::pair{0, 0} : found->second;
    codes += std::to_string(code) + (i ? "," : "");
    values += std::to_string(value) + (i ? "," : "");
  }
  return codes + "." + values;
}

}  // namespace qv::test
