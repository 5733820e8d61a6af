#pragma once
// Text assets that ship with the game, loaded by name: the asset `X` is the file levels/X.txt.

#include "platform/core/FileRead.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class TextAssets {
 public:
  /// The largest text asset read: a level text or the ball counts of every level fit many times over.
  static constexpr std::size_t kMaxBytes = 64 * 1024;

  /// Serves the text assets found under `folder`.
  explicit TextAssets(std::filesystem::path folder);

  /// The text of asset `name` (without a leading byte-order mark), or why it cannot be had; a read error
  /// and an oversized file are logged.
  FileRead read(std::string_view name) const;
  /// The whole text of asset `name`, or nothing when it is missing, unreadable, larger than kMaxBytes or the
  /// name is refused (all but a missing asset are logged).
  std::optional<std::string> load(std::string_view name) const;
  /// True when asset `name` exists; false for a refused name.
  bool exists(std::string_view name) const;
  /// The assets folder this was made with.
  const std::filesystem::path& folder() const;

  /// True for a name made only of ASCII letters, digits, '_' and '-' (so it cannot leave the folder).
  static bool isValidName(std::string_view name);

 private:
  std::optional<std::filesystem::path> pathOf(std::string_view name) const;

  std::filesystem::path folder_;
};

}  // namespace qv
