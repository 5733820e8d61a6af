#include "LevelGenerate.h"

#include "LevelRecipe.h"
#include "level/LevelText.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace qv {
namespace {

constexpr std::string_view kRecipeSuffix = ".recipe.json";
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

std::filesystem::path recipePath(const std::filesystem::path& levels, int level) {
  return levels / ("mapdata" + std::to_string(level) + std::string(kRecipeSuffix));
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Written beside and renamed over, so a reader never sees half a file.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path temporary = path.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

}  // namespace

std::vector<int> levelsWithRecipes(const std::filesystem::path& assetsFolder) {
  std::vector<int> levels;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(assetsFolder / "levels", error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("mapdata") || !name.ends_with(kRecipeSuffix)) continue;
    const std::string digits = name.substr(7, name.size() - 7 - kRecipeSuffix.size());
    if (digits.empty() || digits.size() > 6 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    levels.push_back(std::stoi(digits));
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

int generateLevels(const std::filesystem::path& assetsFolder, const std::vector<int>& levels, bool checkOnly,
                   std::ostream& out) {
  const std::filesystem::path folder = assetsFolder / "levels";
  const std::filesystem::path ballFile = folder / "ball_starting.txt";
  std::vector<std::string> ballLines;
  if (const auto counts = readFile(ballFile)) {
    std::istringstream in(*counts);
    for (std::string line; std::getline(in, line);) ballLines.push_back(line);
  }
  int faults = 0;
  for (const int level : levels) {
    const auto path = recipePath(folder, level);
    const auto json = readFile(path);
    std::string error = "cannot be read";
    const auto recipe = json ? parseLevelRecipe(*json, error) : std::nullopt;
    if (!recipe) {
      out << path.string() << ": error: " << error << "\n";
      ++faults;
      continue;
    }
    if (static_cast<std::size_t>(level) > ballLines.size() + 1) {
      out << path.string() << ": error: ball_starting.txt has no line for level " << ballLines.size() + 1 << "\n";
      ++faults;
      continue;
    }
    const std::string text = generateLevelText(*recipe);
    const std::string balls = std::to_string(recipe->balls);
    const auto textPath = folder / ("mapdata" + std::to_string(level) + ".txt");
    if (checkOnly) {
      const auto shipped = readFile(textPath);
      const bool sameBalls = static_cast<std::size_t>(level) <= ballLines.size() &&
                             parseLevelInteger(ballLines[level - 1]) == recipe->balls;
      if (shipped != text || !sameBalls) {
        out << textPath.string() << ": error: not what its recipe makes (run quintavel-levels generate)\n";
        ++faults;
      }
      continue;
    }
    if (static_cast<std::size_t>(level) > ballLines.size()) ballLines.push_back(balls);
    ballLines[level - 1] = balls;
    if (!writeFile(textPath, text)) {
      out << textPath.string() << ": error: cannot be written\n";
      ++faults;
    }
  }
  if (!checkOnly && !writeFile(ballFile, joinLines(ballLines))) {
    out << ballFile.string() << ": error: cannot be written\n";
    ++faults;
  }
  out << (checkOnly ? "checked " : "generated ") << levels.size() - faults << " of " << levels.size()
      << " levels from their recipes\n";
  return faults > 0 ? 1 : 0;
}

}  // namespace qv
