#pragma once
// What stands on a cell of the board, as level texts and saved games store it: the numbers never change.

#include <cstdint>

namespace cellcode {

inline constexpr std::int32_t kEmpty = 0;
inline constexpr std::int32_t kSquare = 1;
/// A square whose number shows doubled.
inline constexpr std::int32_t kDoubled = 2;
inline constexpr std::int32_t kTriangleBottomLeft = 3;
inline constexpr std::int32_t kTriangleBottomRight = 4;
inline constexpr std::int32_t kTriangleTopRight = 5;
inline constexpr std::int32_t kTriangleTopLeft = 6;
/// Bombs are blocks that break their row, their column, both, or the cells around them.
inline constexpr std::int32_t kRowBomb = 7;
inline constexpr std::int32_t kColumnBomb = 8;
inline constexpr std::int32_t kCrossBomb = 9;
inline constexpr std::int32_t kAreaBomb = 10;
/// Lasers, the extra ball and the rotator stand on empty cells and are not blocks.
inline constexpr std::int32_t kRowLaser = 18;
inline constexpr std::int32_t kColumnLaser = 19;
inline constexpr std::int32_t kCrossLaser = 20;
inline constexpr std::int32_t kExtraBall = 21;
inline constexpr std::int32_t kRotator = 24;

/// The block codes, the only codes that keep a level open.
constexpr bool isBlock(std::int32_t code) { return code >= kSquare && code <= kAreaBomb; }
constexpr bool isTriangle(std::int32_t code) { return code >= kTriangleBottomLeft && code <= kTriangleTopLeft; }
/// The codes that put a piece on the board.
constexpr bool placesPiece(std::int32_t code) {
  return isBlock(code) || (code >= kRowLaser && code <= kExtraBall) || code == kRotator;
}

}  // namespace cellcode
