#pragma once
// Replaces a file's content all at once: a reader, or the next run after a crash, sees the old content or
// the new one, never a torn mix.

#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

/// Writes `text` to a temp file beside `file`, syncs it to disk and renames it over `file`.
/// On failure `file` is untouched, the temp file is removed and `error` says why.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace qv
