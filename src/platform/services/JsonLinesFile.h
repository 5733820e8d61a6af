#pragma once
// An append-only file of one JSON value a line that rotates to "<file>.1" once it would pass a size.
// Lines reach the system at once (no fsync), so a killed process loses at most a torn last line,
// which reading skips.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class JsonLinesFile {
 public:
  /// Appends to `file` (created when absent); past `rotateBytes` the file becomes "<file>.1".
  JsonLinesFile(std::filesystem::path file, std::uintmax_t rotateBytes);

  /// Appends `line` and a newline. A failure logs once and drops the line.
  void append(std::string_view line);
  /// The file written to.
  const std::filesystem::path& file() const { return file_; }

  /// Every whole line of `file` that parses as JSON, oldest first; torn or damaged lines are skipped.
  static std::vector<std::string> readLines(const std::filesystem::path& file);

 private:
  void openForAppend();
  void rotate();

  std::filesystem::path file_;
  std::uintmax_t rotateBytes_;
  std::uintmax_t size_ = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out_{nullptr, std::fclose};
  bool failureLogged_ = false;
};

}  // namespace qv
