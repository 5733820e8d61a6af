#pragma once
// The `generate` command: makes the level text of every level that has a recipe beside it
// (levels/mapdata<N>.recipe.json) and sets its line of the ball counts; or checks that the texts there
// are the ones their recipes make.

#include <filesystem>
#include <ostream>
#include <vector>

namespace qv {

/// Levels under `assetsFolder`/levels that have a recipe, ascending.
std::vector<int> levelsWithRecipes(const std::filesystem::path& assetsFolder);

/// Writes the texts and ball counts of `levels` (each must have a recipe); with `checkOnly`, writes
/// nothing and reports each level whose text or ball count differs. Returns the exit status.
int generateLevels(const std::filesystem::path& assetsFolder, const std::vector<int>& levels, bool checkOnly,
                   std::ostream& out);

}  // namespace qv
