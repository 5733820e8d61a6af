#pragma once
// The marker an instant app leaves for the full game. Any non-empty content counts: it is never parsed or
// logged, and only its first 64 KiB are read, so a huge or hostile file costs nothing.

#include <cstddef>
#include <filesystem>

namespace qv {

class InstantAppCookie {
 public:
  /// The most bytes ever read from the file.
  static constexpr std::size_t kMaxBytes = 64 * 1024;
  /// The file's name in the data dir when no path is set.
  static constexpr const char* kDefaultFileName = "instant-app-cookie";

  /// Reads the cookie at `file`.
  explicit InstantAppCookie(const std::filesystem::path& file);

  /// True when the file exists and could be read, even when it is empty.
  bool found() const { return found_; }
  /// True when the file exists, can be read and holds at least one byte.
  bool isPresent() const;
  /// How many bytes were read (at most kMaxBytes).
  std::size_t bytesRead() const { return bytesRead_; }

 private:
  std::size_t bytesRead_ = 0;
  bool found_ = false;
};

}  // namespace qv
