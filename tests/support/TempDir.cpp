#include "support/TempDir.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace qv::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quintavel-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so the path is taken from the buffer afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, since an exception leaving a
  // destructor would end the process.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::filesystem::path& relative, const std::string& text) const {
  auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

std::filesystem::path TempDir::writeUnreadable(const std::filesystem::path& relative) const {
  auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::create_symlink("/proc/self/mem", file);
  return file;
}

}  // namespace qv::test
