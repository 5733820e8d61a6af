/*
 * Renames a damaged database to the first unused numbered name and takes its journal files along,
 * which frees the original path for a new database.
 */
#include "platform/prefs/SqliteFile.h"

#include <string>
#include <system_error>

namespace qv {
namespace {

constexpr int kMaxAsideFiles = 1000;

}  // namespace

std::optional<std::filesystem::path> moveSqliteFileAside(const std::filesystem::path& file) {
  std::error_code error;
  for (int n = 1; n <= kMaxAsideFiles; ++n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(aside, error)) continue;
    std::filesystem::rename(file, aside, error);
    // The companions are touched only after the main file has moved, so a failure here leaves all
    // of them where they were.
    if (error) return std::nullopt;
    // A leftover journal would otherwise be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::path side = file;
      side += suffix;
      if (!std::filesystem::exists(side, error)) continue;
      std::filesystem::path sideAside = aside;
      sideAside += suffix;
      std::filesystem::rename(side, sideAside, error);
      if (error) std::filesystem::remove(side, error);
    }
    return aside;
  }
  return std::nullopt;
}

}  // namespace qv
