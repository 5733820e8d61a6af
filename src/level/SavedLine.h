#pragma once
// The text form of the saved board: one line of codes and one of values, in the form of a level text's
// lines (the highest list index first, list index 0 last), re-based on the lowest window row.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The line of the first `count` entries of `cells` (entries past its end read 0) for a board that has
/// advanced `slAdvance` rows: list indices from the highest down to 9 × `slAdvance`, then, when the board stands above
/// its start (a negative `slAdvance`), 9 × −`slAdvance` zeros for the empty rows under it. Empty when no list index
/// reaches the lowest window row.
std::string savedLine(const std::vector<std::int32_t>& cells, std::size_t count, int slAdvance);

/// The cells of a saved line by list index; nothing, with `problem` saying why, unless the line is decimal
/// 32-bit integers (a minus sign allowed) separated by single commas. An empty line is an empty list.
std::optional<std::vector<std::int32_t>> parseSavedLine(std::string_view line, std::string& problem);
