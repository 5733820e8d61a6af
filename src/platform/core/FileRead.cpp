#include "platform/core/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace qv {
namespace {

FileRead failed(FileRead::Failure failure, std::string error) {
  FileRead read;
  read.failure = failure;
  read.error = std::move(error);
  return read;
}

FileRead unreadable(int error) {
  return failed(FileRead::Failure::unreadable, std::string("cannot be read: ") + std::strerror(error));
}

FileRead tooLarge(std::size_t maxBytes) {
  return failed(FileRead::Failure::tooLarge, "is larger than " + std::to_string(maxBytes) + " bytes");
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileRead readFileBounded(const std::filesystem::path& file, std::size_t maxBytes) {
  // Non-blocking, so a named pipe with no writer cannot hang the start.
  const Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (in.get() < 0) {
    const int error = errno;
    FileRead read = unreadable(error);
    if (error == ENOENT || error == ENOTDIR) read.failure = FileRead::Failure::missing;
    return read;
  }
  struct stat status {};
  if (::fstat(in.get(), &status) != 0) return unreadable(errno);
  if (S_ISDIR(status.st_mode)) return failed(FileRead::Failure::notAFile, "cannot be read: it is a folder");
  if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > maxBytes) return tooLarge(maxBytes);

  FileRead read;
  // A regular file's size is known; a device or pipe is read in pieces until the cap is passed.
  const std::size_t expected = S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : 0;
  read.bytes.resize(std::min(maxBytes, std::max<std::size_t>(expected, 4096)) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == read.bytes.size()) {
      if (filled > maxBytes) return tooLarge(maxBytes);
      read.bytes.resize(std::min(maxBytes + 1, read.bytes.size() * 2));
    }
    const ssize_t got = ::read(in.get(), read.bytes.data() + filled, read.bytes.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return unreadable(errno);
    }
    filled += static_cast<std::size_t>(got);
  }
  if (filled > maxBytes) return tooLarge(maxBytes);
  read.bytes.resize(filled);
  return read;
}

}  // namespace qv
