#pragma once
// Checks shared by everything that fetches or opens a URL.

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

/// True for a well-formed http or https URL with a host and no spaces or control bytes; curl's own parser
/// decides, so odd spellings can't slip past.
bool isWebUrl(std::string_view url);

/// `text` as a log line may show it: cut to `maxLength` (then "..."), control and non-ASCII bytes as '?'.
std::string printableUrl(std::string_view text, std::size_t maxLength = 160);

}  // namespace qv
