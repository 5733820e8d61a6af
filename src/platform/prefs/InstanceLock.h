#pragma once
// An advisory lock on a data dir, held while the object lives, so that a second instance of the game on
// the same folder knows it is the second. The operating system drops it when the process ends, however.

#include <filesystem>

namespace qv {

class InstanceLock {
 public:
  /// The lock file's name in the data dir.
  static constexpr const char* kFileName = "instance.lock";

  explicit InstanceLock(const std::filesystem::path& dataDir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  /// True when another live process holds the folder. A folder that cannot hold the lock file (read-only,
  /// absent) has no other holder to defer to.
  bool heldElsewhere() const { return heldElsewhere_; }

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
};

}  // namespace qv
