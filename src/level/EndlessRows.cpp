#include "level/EndlessRows.h"

#include "game/CellCode.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {
namespace {

constexpr std::array kSpecials{cellcode::kRowBomb,  cellcode::kColumnBomb,  cellcode::kCrossBomb,  cellcode::kAreaBomb,
                               cellcode::kRowLaser, cellcode::kColumnLaser, cellcode::kCrossLaser, cellcode::kRotator};

// Blocks in a row: two at the start, towards five as the run goes on, one either way at random.
int blocksIn(int turn, Random& random) {
  const float mean = 2.0f + 3.0f * (1.0f - std::exp(-static_cast<float>(turn) / 300.0f));
  return std::clamp(static_cast<int>(std::lround(mean)) + random.range(-1, 2), 1, layout::kColumns - 1);
}

// The share of a row's cells that turn into a special piece or a doubled number.
float specialShare(int turn) { return std::min(0.3f, 0.04f + static_cast<float>(turn) / 400.0f); }
float doubledShare(int turn) { return std::min(0.25f, static_cast<float>(turn) / 800.0f); }
float triangleShare(int turn) { return std::min(0.3f, static_cast<float>(turn) / 300.0f); }

}  // namespace

EndlessRow endlessRow(std::uint64_t seed, int turn) {
  turn = std::max(1, turn);
  // A row's own stream: the same row whatever order the rows are asked for in.
  Random random(seed ^ (0x9e3779b97f4a7c15ull * static_cast<std::uint64_t>(turn)));
  std::array<int, layout::kColumns> columns{};
  for (int c = 0; c < layout::kColumns; ++c) columns[c] = c;
  for (int i = layout::kColumns - 1; i > 0; --i) std::swap(columns[i], columns[random.range(0, i + 1)]);

  EndlessRow row;
  const int blocks = blocksIn(turn, random);
  for (int k = 0; k < blocks; ++k) {
    const int c = columns[k];
    row.codes[c] = cellcode::kSquare;
    row.values[c] = turn;
    if (random.range(0.0f, 1.0f) < doubledShare(turn))
      row.codes[c] = cellcode::kDoubled;
    else if (random.range(0.0f, 1.0f) < triangleShare(turn))
      row.codes[c] = cellcode::kTriangleBottomLeft + random.range(0, 4);
  }
  // The first free column takes the extra ball; a special piece, when one comes, takes a block or the next.
  if (blocks < layout::kColumns) row.codes[columns[blocks]] = cellcode::kExtraBall;
  if (random.range(0.0f, 1.0f) < specialShare(turn)) {
    const std::int32_t special = kSpecials[random.range(0, static_cast<int>(kSpecials.size()))];
    if (cellcode::isBlock(special)) {
      row.codes[columns[0]] = special;
    } else if (blocks + 1 < layout::kColumns) {
      row.codes[columns[blocks + 1]] = special;
      row.values[columns[blocks + 1]] = 0;
    }
  }
  return row;
}

std::uint64_t dailySeed(const std::string& day) {
  // FNV-1a: fixed on every platform, unlike std::hash.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : day) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return hash;
}

std::string calendarDay(std::chrono::system_clock::time_point time) {
  const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

bool isCalendarDay(const std::string& day) {
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return false;
  for (const int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (day[i] < '0' || day[i] > '9') return false;
  const int year = std::stoi(day.substr(0, 4));
  const int month = std::stoi(day.substr(5, 2));
  const int date = std::stoi(day.substr(8, 2));
  if (month < 1 || month > 12 || date < 1) return false;
  constexpr std::array kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return date <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace qv
