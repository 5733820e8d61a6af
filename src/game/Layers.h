#pragma once
// Physics layers of the game's objects, and the masks that select them in casts.

#include <cstdint>

namespace layers {
inline constexpr int kBall = 9;
inline constexpr int kBlock = 10;
inline constexpr int kExplosion = 13;
inline constexpr int kBottom = 14;
inline constexpr int kWall = 16;
inline constexpr int kRemoval = 17;
inline constexpr int kBeam = 18;
inline constexpr int kRotator = 19;
inline constexpr int kSpecial = 20;  // lasers and extra balls
inline constexpr int kDangerLine = 21;
inline constexpr int kWarning = 22;

/// The cast mask that selects `layer` alone.
constexpr std::uint32_t maskOf(int layer) { return 1u << layer; }
}  // namespace layers
