#include "level/SavedLine.h"

#include "game/Layout.h"

#include <algorithm>
#include <charconv>

namespace {
constexpr int kRowLength = layout::kColumns;
}

std::string savedLine(const std::vector<std::int32_t>& cells, std::size_t count, int slAdvance) {
  // Signed 64-bit arithmetic lets a count of 0 give a highest index of -1 instead of wrapping
  // round.
  const long long lowest = static_cast<long long>(kRowLength) * slAdvance;
  const long long highest = static_cast<long long>(count) - 1;
  std::string line;
  // With count 18 and slAdvance 2, lowest is 18 and highest 17, so no cell is left to write.
  if (highest < lowest) return line;
  line.reserve(static_cast<std::size_t>(highest - lowest + 1) * 4);
  auto append = [&line](std::int32_t number) {
    if (!line.empty()) line += ',';
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    line.append(digits, end);
  };
  for (long long i = highest; i >= std::max(lowest, 0LL); --i) {
    const auto index = static_cast<std::size_t>(i);
    append(index < cells.size() ? cells[index] : 0);
  }
  for (long long i = std::min(lowest, 0LL); i < 0; ++i) append(0);
  return line;
}

std::optional<std::vector<std::int32_t>> parseSavedLine(std::string_view line, std::string& problem) {
  std::vector<std::int32_t> cells;
  if (line.empty()) return cells;
  std::size_t start = 0;
  for (int token = 1;; ++token) {
    // A trailing comma leaves start at the line's end, which gives one more, empty token that is
    // refused below.
    const std::size_t comma = std::min(line.find(',', start), line.size());
    const std::string_view text = line.substr(start, comma - start);
    std::int32_t number = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign but no plus, spaces or a leading comma's empty token.
    const auto [end, error] = std::from_chars(first, last, number);
    // The check on end refuses "12x", which from_chars would otherwise accept as 12; error covers
    // numbers too large for 32 bits.
    if (text.empty() || error != std::errc() || end != last) {
      problem = "token " + std::to_string(token) + " (\"" + std::string(text) + "\") is not a decimal 32-bit integer";
      return std::nullopt;
    }
    cells.push_back(number);
    if (comma == line.size()) break;
    start = comma + 1;
  }
  std::reverse(cells.begin(), cells.end());
  return cells;
}
