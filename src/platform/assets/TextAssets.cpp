#include "platform/assets/TextAssets.h"

#include <system_error>

#include "platform/core/FileRead.h"
#include "platform/core/Log.h"

namespace qv {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Compares plain ASCII ranges, so the result does not depend on the locale.
bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

TextAssets::TextAssets(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool TextAssets::isValidName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!isNameChar(c)) return false;
  return true;
}

std::optional<std::filesystem::path> TextAssets::pathOf(std::string_view name) const {
  if (!isValidName(name)) {
    log("assets: refused text asset name \"", name, "\" (only letters, digits, '_' and '-')");
    return std::nullopt;
  }
  // "12" becomes levels/12.txt below the folder; "../12" never gets here, because '.' and '/' are
  // not name characters.
  return folder_ / "levels" / (std::string(name) + ".txt");
}

FileRead TextAssets::read(std::string_view name) const {
  const auto path = pathOf(name);
  if (!path) {
    FileRead refused;
    refused.failure = FileRead::Failure::missing;
    refused.error = "is not a valid asset name";
    return refused;
  }
  FileRead read = readFileBounded(*path, kMaxBytes);
  if (!read) {
    // A folder named like an asset is no asset, as quiet as a missing one.
    if (read.failure == FileRead::Failure::unreadable || read.failure == FileRead::Failure::tooLarge)
      log("assets: ", path->string(), " ", read.error);
    return read;
  }
  // Editors on some systems start a UTF-8 file with a byte-order mark; the text itself starts after it.
  if (std::string_view(read.bytes).substr(0, kUtf8Bom.size()) == kUtf8Bom) read.bytes.erase(0, kUtf8Bom.size());
  return read;
}

std::optional<std::string> TextAssets::load(std::string_view name) const {
  FileRead text = read(name);
  if (!text) return std::nullopt;
  return std::move(text.bytes);
}

// Looks only for a regular file and does not open it, so load can still return nothing for a name
// that exists.
bool TextAssets::exists(std::string_view name) const {
  const auto path = pathOf(name);
  std::error_code error;
  return path && std::filesystem::is_regular_file(*path, error);
}

const std::filesystem::path& TextAssets::folder() const { return folder_; }

}  // namespace qv
