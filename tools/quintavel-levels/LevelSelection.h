#pragma once
// Which levels a command works on: "7", "1-10", "1,5,20-30"; empty means every level there is.

#include <optional>
#include <string_view>
#include <vector>

namespace qv {

/// The levels the text names, ascending and without repeats, each within 1 to `last`; nothing when the
/// text is malformed. An empty text names 1 to `last`.
std::optional<std::vector<int>> parseLevelSelection(std::string_view text, int last);

}  // namespace qv
