#pragma once
// The object templates the pools copy: every piece, the ball and every short-lived effect.

#include "game/Layers.h"

namespace qv {
class Engine;
}
class ObjectPoolerManager;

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
