#pragma once
// Downloaded bytes kept on disk by their address, so a later run needn't fetch them again: an entry is good
// for a set time, and the folder holds a set number of files, the oldest going first.

#include "platform/services/WallClock.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct DownloadCacheOptions {
  std::filesystem::path folder;               ///< made on the first write
  std::chrono::seconds maxAge{24 * 60 * 60};  ///< an older entry is fetched again
  std::size_t maxFiles = 32;                  ///< the oldest entries past this are removed
  std::size_t maxBytes = 1 << 20;             ///< a larger entry is neither written nor read
  WallClock clock = systemWallClock();        ///< the entries' times come from it
};

class DownloadCache {
 public:
  explicit DownloadCache(DownloadCacheOptions options);

  /// The bytes kept for `address` when they are younger than `maxAge`; nothing otherwise.
  std::optional<std::string> read(std::string_view address) const;
  /// Keeps `bytes` for `address`, stamped with the clock's time, then removes the oldest past `maxFiles`.
  /// A failure is logged; the cache only loses the entry.
  void write(std::string_view address, std::string_view bytes) const;
  /// The file that holds `address`'s bytes: a hash of the address, so any address makes a safe name.
  std::filesystem::path fileFor(std::string_view address) const;

 private:
  void evictOldest() const;

  DownloadCacheOptions options_;
};

}  // namespace qv
