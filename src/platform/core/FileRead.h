#pragma once
// Reading a whole file that came from outside: bounded in size, every failure told in plain words, never an
// exception. A folder, a device, a read error or a file past its cap is a failed read, not an abort.

#include <cstddef>
#include <filesystem>
#include <string>

namespace qv {

struct FileRead {
  enum class Failure { none, missing, notAFile, unreadable, tooLarge };

  /// The file's bytes when the read succeeded.
  std::string bytes;
  Failure failure = Failure::none;
  /// Why the read failed ("cannot be read: Input/output error", "is larger than 100 bytes"); empty on success.
  std::string error;

  explicit operator bool() const { return failure == Failure::none; }
};

/// The whole of `file` when it is a readable file of at most `maxBytes` bytes; the failure otherwise.
FileRead readFileBounded(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace qv
