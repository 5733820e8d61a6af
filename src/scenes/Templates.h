#pragma once
// The object templates the pools copy: every piece, the ball and every short-lived effect.

namespace qv {
class Engine;
}
class ObjectPoolerManager;

/// Physics layers of the game.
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
}  // namespace layers

/// Sorting layers, back to front.
namespace sorting {
inline constexpr const char* kBoard = "Board";
inline constexpr const char* kPieces = "Pieces";
inline constexpr const char* kBalls = "Balls";
inline constexpr const char* kEffects = "Effects";
inline constexpr const char* kLabels = "Labels";
}  // namespace sorting

/// Sets every template field of the manager.
void assignTemplates(ObjectPoolerManager& manager);
