#pragma once
// Draws a level's starting board with the game's own art, as a player would first see it.

#include <filesystem>
#include <ostream>

namespace qv {

/// Renders level `level` of `assetsDir` to the PNG `out`; returns the exit status (1 when it cannot be played).
int renderLevel(const std::filesystem::path& assetsDir, int level, const std::filesystem::path& out,
                std::ostream& errors);

}  // namespace qv
