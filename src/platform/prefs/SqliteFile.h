#pragma once
// Helpers for SQLite files the engine owns in the data dir.

#include <filesystem>
#include <optional>

namespace qv {

/// Moves a damaged database, with its -wal and -shm companions, to "<file>.corrupt-N" (the first N free),
/// so a fresh one can take its place and the old one stays for inspection. The new path, or none.
std::optional<std::filesystem::path> moveSqliteFileAside(const std::filesystem::path& file);

}  // namespace qv
