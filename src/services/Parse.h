#pragma once
// Reads the promotion server's answer into the feed records.

#include "services/AdsInfo.h"

#include <cstddef>
#include <string_view>

class Parse {
 public:
  Parse() = delete;

  /// The largest answer read; a longer one is refused whole.
  static constexpr std::size_t kMaxBytes = 256 * 1024;
  /// The deepest nesting of arrays and objects read; a deeper answer is refused whole.
  static constexpr int kMaxDepth = 32;
  /// The most small tiles' entries kept.
  static constexpr std::size_t kMaxSmallAds = 16;

  /// The feed in `text`. A mismatch stops the reading where it is: what was read stays, and the log says why.
  static AdsInfo GetAdsInfo(std::string_view text);
};
