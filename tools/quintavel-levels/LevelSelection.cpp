#include "LevelSelection.h"

#include <algorithm>
#include <charconv>

namespace qv {
namespace {

std::optional<int> number(std::string_view text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size() || n < 1) return std::nullopt;
  return n;
}

}  // namespace

std::optional<std::vector<int>> parseLevelSelection(std::string_view text, int last) {
  std::vector<int> levels;
  if (text.empty()) {
    for (int level = 1; level <= last; ++level) levels.push_back(level);
    return levels;
  }
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const auto dash = part.find('-');
    const auto from = number(part.substr(0, dash));
    const auto to = dash == std::string_view::npos ? from : number(part.substr(dash + 1));
    if (!from || !to || *from > *to || *to > last) return std::nullopt;
    for (int level = *from; level <= *to; ++level) levels.push_back(level);
  }
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

}  // namespace qv
