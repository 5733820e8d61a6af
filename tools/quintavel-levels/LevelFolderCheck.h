#pragma once
// The `check` command: every level text and the ball counts of an assets folder, read by the game's rules,
// plus the pairing between them (each ball-count line needs a level text and each level text a line).

#include <filesystem>
#include <ostream>

namespace qv {

/// Prints one "file:line:column: error|warning: message" line per finding under `assetsFolder`/levels and a
/// summary line to `out`; returns the exit status: 1 when anything cannot be played, else 0.
int checkLevelFolder(const std::filesystem::path& assetsFolder, std::ostream& out);

}  // namespace qv
