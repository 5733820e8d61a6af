#include "LevelRecipe.h"

#include "game/CellCode.h"
#include "game/Layout.h"
#include "platform/core/Random.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace qv {
namespace {

using layout::kColumns;
constexpr int kMaxRows = 60;
constexpr int kMaxBalls = 500;
constexpr int kMaxPieces = 40;

struct PieceKind {
  std::string_view name;
  int code;
  bool block;  // replaces a block (a bomb); else stands on an empty cell
};
constexpr std::array kPieceKinds{
    PieceKind{"hbomb", cellcode::kRowBomb, true},          PieceKind{"vbomb", cellcode::kColumnBomb, true},
    PieceKind{"crossbomb", cellcode::kCrossBomb, true},    PieceKind{"areabomb", cellcode::kAreaBomb, true},
    PieceKind{"hlaser", cellcode::kRowLaser, false},       PieceKind{"vlaser", cellcode::kColumnLaser, false},
    PieceKind{"crosslaser", cellcode::kCrossLaser, false}, PieceKind{"extraball", cellcode::kExtraBall, false},
    PieceKind{"rotator", cellcode::kRotator, false},
};
using cellcode::kDoubled;
using cellcode::kSquare;
constexpr int kFirstTriangle = cellcode::kTriangleBottomLeft;
constexpr int kTriangleKinds = cellcode::kTriangleTopLeft - cellcode::kTriangleBottomLeft + 1;

// Whether the pattern lets a block stand at row r (counted from the first row above the empty ones) and
// column c (0 on the right).
using Pattern = std::function<bool(int r, int c)>;

const std::map<std::string, Pattern, std::less<>>& patterns() {
  static const std::map<std::string, Pattern, std::less<>> all{
      {"scatter", [](int, int) { return true; }},
      {"rows", [](int r, int) { return r % 2 == 0; }},
      {"columns", [](int, int c) { return c % 2 == 0; }},
      {"checker", [](int r, int c) { return (r + c) % 2 == 0; }},
      {"diamond", [](int r, int c) { return std::abs(c - 4) + std::abs(r % 8 - 3) <= 4; }},
      {"frame", [](int r, int c) { return r % 6 == 0 || r % 6 == 4 || c == 0 || c == 8; }},
      {"stripes", [](int r, int c) { return (r + c) % 3 == 0; }},
      {"wave",
       [](int r, int c) { return std::abs(c - 4 - static_cast<int>(std::lround(3 * std::sin(r * 0.8)))) <= 1; }},
      {"pillars", [](int, int c) { return c == 1 || c == 4 || c == 7; }},
      {"arrows", [](int r, int c) { return std::abs(c - 4) == r % 5; }},
      {"zigzag", [](int r, int c) { return std::abs(r % 8 - 4) * 2 == c || std::abs(r % 8 - 4) * 2 == c + 1; }},
      {"rings",
       [](int r, int c) {
         const int ring = std::max(std::abs(c - 4), std::abs(r % 8 - 3));
         return ring == 1 || ring == 4;
       }},
      {"cross", [](int r, int c) { return c == 4 || r % 6 == 2; }},
      {"steps", [](int r, int c) { return (c + r) / 3 % 2 == 0; }},
      {"islands", [](int r, int c) { return r % 4 < 2 && c % 4 < 2; }},
      {"halves", [](int r, int c) { return r / 3 % 2 == 0 ? c < 4 : c > 4; }},
      {"funnel", [](int r, int c) { return std::abs(c - 4) >= 4 - r % 5; }},
      {"lattice", [](int r, int c) { return r % 3 == 0 || c % 3 == 1; }},
      {"corners", [](int r, int c) { return (r % 6 < 2) == (c < 3 || c > 5); }},
      {"hourglass", [](int r, int c) { return std::abs(c - 4) <= std::abs(r % 9 - 4); }},
      {"bars", [](int r, int) { return r % 4 < 2; }},
      {"ladder", [](int r, int c) { return c == 2 || c == 6 || r % 3 == 0; }},
      {"dots", [](int r, int c) { return (r * 2 + c) % 3 == 0; }},
      {"edges", [](int, int c) { return c < 2 || c > 6; }},
      {"centre", [](int, int c) { return c >= 3 && c <= 5; }},
      {"slope", [](int r, int c) { return c <= r % 9; }},
      {"comb", [](int r, int c) { return c % 2 == 0 || r % 4 == 0; }},
      {"clusters", [](int r, int c) { return r % 4 < 3 && c % 4 < 3 && c < 8; }},
      {"lanes", [](int, int c) { return c != 2 && c != 6; }},
      {"vee", [](int r, int c) { return std::abs(c - 4) == 4 - r % 5; }},
      {"blinds", [](int r, int) { return r % 3 != 2; }},
      {"braid", [](int r, int c) { return (c + r) % 4 == 0 || (c - r + 64) % 4 == 0; }},
      {"towers", [](int r, int c) { return c % 3 == 0 && r % 5 != 4; }},
      {"shelves", [](int r, int c) { return r % 5 == 0 || (r % 5 == 2 && c % 2 == 0); }},
      {"moat", [](int r, int c) { return c == 0 || c == 8 || (c >= 3 && c <= 5 && r % 2 == 0); }},
      {"blocks", [](int r, int c) { return (r / 2 + c / 2) % 2 == 0; }},
      {"ramp", [](int r, int c) { return c >= 8 - r % 9; }},
      {"bands", [](int r, int) { return r / 2 % 3 == 0; }},
  };
  return all;
}

template <class T>
bool read(const nlohmann::json& j, const char* key, T& out, T low, T high, std::string& error) {
  if (!j.contains(key)) return true;
  const auto& v = j[key];
  if constexpr (std::is_same_v<T, float>) {
    if (!v.is_number()) return error = std::string(key) + " must be a number", false;
    out = v.get<float>();
  } else {
    if (!v.is_number_integer()) return error = std::string(key) + " must be a whole number", false;
    out = v.get<T>();
  }
  if (!(out >= low && out <= high)) return error = std::string(key) + " is out of range", false;
  return true;
}

// One cell of the level: code and value, by row (0 the lowest) and column.
struct Cell {
  int code = 0;
  int value = 0;
};
using Grid = std::vector<std::array<Cell, kColumns>>;

// The cells of `grid` matching `wanted`, as (row, column), left half only when the level is symmetric.
std::vector<std::pair<int, int>> cellsWhere(const Grid& grid, bool symmetric,
                                            const std::function<bool(const Cell&)>& wanted, int fromRow) {
  std::vector<std::pair<int, int>> found;
  for (int r = fromRow; r < static_cast<int>(grid.size()); ++r)
    for (int c = 0; c < (symmetric ? kColumns / 2 + 1 : kColumns); ++c)
      if (wanted(grid[r][c])) found.emplace_back(r, c);
  return found;
}

void put(Grid& grid, bool symmetric, int r, int c, Cell cell) {
  grid[r][c] = cell;
  if (symmetric) grid[r][kColumns - 1 - c] = cell;
}

std::string formatPart(const Grid& grid, int Cell::*field) {
  std::string text;
  for (int r = static_cast<int>(grid.size()) - 1; r >= 0; --r) {
    for (int c = kColumns - 1; c >= 0; --c) {
      const std::string number = std::to_string(grid[r][c].*field);
      text += std::string(number.size() < 2 ? 2 - number.size() : 0, ' ') + number;
      if (r > 0 || c > 0) text += ',';
    }
    text += '\n';
  }
  return text;
}

}  // namespace

std::optional<LevelRecipe> parseLevelRecipe(std::string_view json, std::string& error) {
  const nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  LevelRecipe r;
  if (j.contains("seed")) {
    if (!j["seed"].is_number_unsigned()) return error = "seed must be a whole number from 0", std::nullopt;
    r.seed = j["seed"].get<std::uint64_t>();
  }
  if (!read(j, "rows", r.rows, 1, kMaxRows, error) || !read(j, "emptyBelow", r.emptyBelow, 0, 8, error) ||
      !read(j, "density", r.density, 0.0f, 1.0f, error) || !read(j, "balls", r.balls, 1, kMaxBalls, error) ||
      !read(j, "jitter", r.jitter, 0.0f, 1.0f, error) || !read(j, "triangles", r.triangles, 0.0f, 1.0f, error) ||
      !read(j, "doubled", r.doubled, 0.0f, 1.0f, error) || !read(j, "bombValue", r.bombValue, 0.0f, 20.0f, error))
    return std::nullopt;
  if (r.emptyBelow >= r.rows) return error = "emptyBelow leaves no row for blocks", std::nullopt;
  if (j.contains("symmetric")) {
    if (!j["symmetric"].is_boolean()) return error = "symmetric must be true or false", std::nullopt;
    r.symmetric = j["symmetric"].get<bool>();
  }
  if (j.contains("pattern")) {
    if (!j["pattern"].is_string() || !patterns().contains(j["pattern"].get<std::string>()))
      return error = "unknown pattern", std::nullopt;
    r.pattern = j["pattern"].get<std::string>();
  }
  if (j.contains("values")) {
    const auto& v = j["values"];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
      return error = "values must be [low, high]", std::nullopt;
    r.valueLow = v[0].get<float>();
    r.valueHigh = v[1].get<float>();
    if (!(r.valueLow > 0 && r.valueHigh > 0 && r.valueLow <= 20 && r.valueHigh <= 20))
      return error = "values are out of range", std::nullopt;
  }
  if (j.contains("pieces")) {
    if (!j["pieces"].is_object()) return error = "pieces must be an object", std::nullopt;
    for (const auto& entry : j["pieces"].items()) {
      const std::string& name = entry.key();
      const auto& count = entry.value();
      const bool known =
          std::any_of(kPieceKinds.begin(), kPieceKinds.end(), [&](const PieceKind& k) { return k.name == name; });
      if (!known) return error = "unknown piece " + name, std::nullopt;
      if (!count.is_number_integer() || count.get<int>() < 0 || count.get<int>() > kMaxPieces)
        return error = "count of " + name + " is out of range", std::nullopt;
      r.pieces[name] = count.get<int>();
    }
  }
  return r;
}

std::string generateLevelText(const LevelRecipe& recipe) {
  Random random(recipe.seed);
  Grid grid(static_cast<std::size_t>(recipe.rows));
  const Pattern& allowed = patterns().find(recipe.pattern)->second;
  const int half = recipe.symmetric ? kColumns / 2 + 1 : kColumns;
  const int span = std::max(1, recipe.rows - 1 - recipe.emptyBelow);
  const auto numberAt = [&](int r) {
    const float t = static_cast<float>(r - recipe.emptyBelow) / static_cast<float>(span);
    const float curve = recipe.valueLow + (recipe.valueHigh - recipe.valueLow) * t;
    const float drawn = curve * (1 + random.range(-recipe.jitter, recipe.jitter));
    return std::max(1, static_cast<int>(std::lround(drawn * static_cast<float>(recipe.balls))));
  };
  for (int r = recipe.emptyBelow; r < recipe.rows; ++r) {
    for (int c = 0; c < half; ++c) {
      if (!allowed(r - recipe.emptyBelow, c) || random.range(0.0f, 1.0f) >= recipe.density) continue;
      Cell cell{kSquare, numberAt(r)};
      if (random.range(0.0f, 1.0f) < recipe.triangles) {
        cell.code = kFirstTriangle + random.range(0, kTriangleKinds);
      } else if (random.range(0.0f, 1.0f) < recipe.doubled) {
        cell = {kDoubled, (cell.value + 1) / 2};
      }
      put(grid, recipe.symmetric, r, c, cell);
    }
  }
  // A level needs a block to be won: the middle of the highest row if the pattern left none.
  if (cellsWhere(
          grid, false, [](const Cell& cell) { return cell.code != 0; }, 0)
          .empty())
    grid.back()[kColumns / 2] = {kSquare, numberAt(recipe.rows - 1)};

  for (const PieceKind& kind : kPieceKinds) {
    const auto wanted = recipe.pieces.find(std::string(kind.name));
    if (wanted == recipe.pieces.end()) continue;
    for (int placed = 0; placed < wanted->second; placed += recipe.symmetric ? 2 : 1) {
      const auto free =
          kind.block ? cellsWhere(
                           grid, recipe.symmetric, [](const Cell& cell) { return cell.code == kSquare; }, 0)
                     : cellsWhere(
                           grid, recipe.symmetric, [](const Cell& cell) { return cell.code == 0; }, recipe.emptyBelow);
      if (free.empty()) break;
      const auto [r, c] = free[static_cast<std::size_t>(random.range(0, static_cast<int>(free.size())))];
      const int bomb =
          recipe.bombValue > 0
              ? std::max(1, static_cast<int>(std::lround(recipe.bombValue * static_cast<float>(recipe.balls))))
              : grid[r][c].value;
      put(grid, recipe.symmetric, r, c, {kind.code, kind.block ? bomb : 0});
    }
  }
  return formatPart(grid, &Cell::code) + ".\n" + formatPart(grid, &Cell::value);
}

}  // namespace qv
