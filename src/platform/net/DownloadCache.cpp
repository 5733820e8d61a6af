#include "platform/net/DownloadCache.h"

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/services/AtomicFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

namespace qv {
namespace {

// Eviction counts and removes only files with this extension, so others in the folder stay.
constexpr std::string_view kExtension = ".cached";

// FNV-1a, 64 bits: a stable name for an address, the same in every run.
std::uint64_t hashOf(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::chrono::system_clock::time_point writtenAt(const std::filesystem::path& file, std::error_code& ec) {
  const auto stamp = std::filesystem::last_write_time(file, ec);
  return ec ? std::chrono::system_clock::time_point{}
            : std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(stamp));
}

}  // namespace

DownloadCache::DownloadCache(DownloadCacheOptions options) : options_(std::move(options)) {}

std::filesystem::path DownloadCache::fileFor(std::string_view address) const {
  // Sixteen hex digits, padded with zeros, and the terminator.
  char name[17];
  std::snprintf(name, sizeof(name), "%016llx", static_cast<unsigned long long>(hashOf(address)));
  return options_.folder / (std::string(name) + std::string(kExtension));
}

std::optional<std::string> DownloadCache::read(std::string_view address) const {
  const std::filesystem::path file = fileFor(address);
  std::error_code ec;
  const auto age = options_.clock() - writtenAt(file, ec);
  if (ec || age < std::chrono::seconds(0) || age >= options_.maxAge) return std::nullopt;
  FileRead read = readFileBounded(file, options_.maxBytes);
  if (!read) return std::nullopt;
  return std::move(read.bytes);
}

void DownloadCache::write(std::string_view address, std::string_view bytes) const {
  if (bytes.size() > options_.maxBytes) return;
  std::error_code ec;
  std::filesystem::create_directories(options_.folder, ec);
  const std::filesystem::path file = fileFor(address);
  std::string error;
  if (!writeFileAtomically(file, bytes, error)) {
    log("download cache: cannot keep ", file.filename().string(), ": ", error);
    return;
  }
  const auto now = std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(
      std::chrono::file_clock::from_sys(options_.clock()));
  // Replaces the file system's own stamp, so that read() compares two times of the same clock.
  std::filesystem::last_write_time(file, now, ec);
  evictOldest();
}

void DownloadCache::evictOldest() const {
  struct Entry {
    std::filesystem::path file;
    std::chrono::system_clock::time_point at;
  };
  std::vector<Entry> entries;
  std::error_code ec;
  // If the folder can't be opened the loop has no rounds and nothing is evicted.
  for (const auto& item : std::filesystem::directory_iterator(options_.folder, ec)) {
    if (item.path().extension() != kExtension) continue;
    std::error_code stampError;
    const auto at = writtenAt(item.path(), stampError);
    if (!stampError) entries.push_back({item.path(), at});
  }
  if (entries.size() <= options_.maxFiles) return;
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.at < b.at; });
  // With 35 entries and maxFiles 32, indices 0 to 2 go, the oldest three.
  for (std::size_t i = 0; i + options_.maxFiles < entries.size(); ++i) std::filesystem::remove(entries[i].file, ec);
}

}  // namespace qv
