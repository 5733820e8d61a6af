#pragma once
// A SQLite VFS over the default one, made the default while alive. It counts the reads, writes and syncs
// of the files it opens below a watched folder, fails chosen ones with an I/O error or a full disk, and
// can trace every change to those files, so a test can rebuild what a kill or a power cut at any moment
// would have left on disk.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qv::test {

class FaultVfs {
 public:
  /// Kinds of operation, as bits of a mask.
  enum Kind : unsigned { read = 1, write = 2, sync = 4, shmMap = 8, create = 16 };
  /// One change to a watched file, in the order they happened.
  struct Change {
    enum class Type { write, truncate, sync, remove } type;
    std::string file;         ///< its path relative to the watched folder
    std::int64_t offset = 0;  ///< where a write starts, or the size a truncate leaves
    std::string bytes;
  };
  /// File contents by path relative to the watched folder.
  using Image = std::map<std::string, std::string>;

  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  /// Counts, fails and traces only the files below `folder`; resets the counts, the faults and the trace.
  void watch(const std::filesystem::path& folder);
  /// Fails the `n`-th (from 1, counted from now) operation of a kind in `kinds`, once.
  void failNth(unsigned kinds, long n);
  /// Fails every operation of a kind in `kinds` with `code` (SQLITE_FULL for a full disk) until cleared.
  void failAll(unsigned kinds, int code);
  /// No more faults.
  void clearFaults();
  /// Operations of the kinds in `kinds` seen since watch().
  long count(unsigned kinds) const;
  /// Faults that fired since watch().
  long fired() const;

  /// Records the watched folder's files as they are now and every change from now on.
  void startTrace();
  const std::vector<Change>& changes() const;
  /// The files as a kill after the first `applied` changes leaves them.
  Image killImage(std::size_t applied) const;
  /// The files as a power cut after the first `applied` changes leaves them: each file as of its last
  /// sync; with `tornTail`, the unsynced writes too, the last of them cut in half.
  Image powerCutImage(std::size_t applied, bool tornTail) const;
  /// Writes `image` into `folder`.
  static void materialize(const Image& image, const std::filesystem::path& folder);
};

}  // namespace qv::test
