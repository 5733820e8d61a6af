#pragma once
// A fresh folder under the system temp dir, removed with everything in it when the object goes.

#include <filesystem>
#include <string>

namespace qv::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// Writes `text` to a file below the folder, creating folders on the way; returns its path.
  std::filesystem::path write(const std::filesystem::path& relative, const std::string& text) const;
  /// Puts a file below the folder whose every read fails with an I/O error, as on a failing disk; returns its
  /// path. (A link to the reading process's own memory, which reads nothing at offset 0.)
  std::filesystem::path writeUnreadable(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace qv::test
