/*
 * Finds and reads text files by asset name. Both load and exists go through pathOf, which checks
 * the name before building a path, so a refused name never reaches the file system. A missing
 * asset is silent, while a refused name or a file that cannot be opened is logged.
 */
#include "platform/assets/TextAssets.h"

#include <fstream>
#include <iterator>
#include <system_error>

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

std::optional<std::string> TextAssets::load(std::string_view name) const {
  const auto path = pathOf(name);
  // With an error code, is_regular_file reports a failure as false instead of throwing.
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file exists by now, so failing to open it is worth a log line.
  if (in.bad() || !in.is_open()) {
    log("assets: cannot read ", path->string());
    return std::nullopt;
  }
  // Editors on some systems start a UTF-8 file with a byte-order mark; the text itself starts after it.
  if (std::string_view(text).substr(0, kUtf8Bom.size()) == kUtf8Bom) text.erase(0, kUtf8Bom.size());
  return text;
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
