#include "platform/prefs/InstanceLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qv {

InstanceLock::InstanceLock(const std::filesystem::path& dataDir) {
  std::error_code ignored;  // a folder that cannot be made cannot be shared either
  std::filesystem::create_directories(dataDir, ignored);
  const auto file = dataDir / kFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  // flock, not fcntl: its lock belongs to this open file, so a second open in the same process is refused
  // too, and closing another descriptor of the file does not drop it.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  heldElsewhere_ = errno == EWOULDBLOCK;
  ::close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace qv
