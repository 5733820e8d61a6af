#pragma once
// What every libFuzzer target here shares (include it once per target): a quiet log, a scratch folder for the readers
// that take files, and a check that stops the run with the broken promise named.

#include "platform/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace qv::fuzz {

/// The input as text.
inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run when `holds` is false: libFuzzer keeps the input that broke `promise`.
inline void check(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}

/// A folder of this process's own, made once and removed at exit; in memory where the system has such a
/// folder, since the readers under test sync what they write.
inline const std::filesystem::path& scratch() {
  struct Folder {
    Folder() {
      std::error_code error;
      const std::filesystem::path base =
          std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
      std::string pattern = (base / "quintavel-fuzz-XXXXXX").string();
      made = mkdtemp(pattern.data()) != nullptr;
      path = made ? std::filesystem::path(pattern) : std::filesystem::current_path(error);
    }
    ~Folder() {
      std::error_code error;
      if (made) std::filesystem::remove_all(path, error);
    }
    bool made = false;
    std::filesystem::path path;
  };
  static const Folder folder;
  return folder.path;
}

/// Writes `bytes` to `name` in the scratch folder, replacing what was there; returns its path.
inline std::filesystem::path scratchFile(const std::string& name, std::string_view bytes) {
  std::filesystem::path file = scratch() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

}  // namespace qv::fuzz

// Run once before the first input: a log line per input would be most of the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::setLogSink([](std::string_view) {});
  return 0;
}
