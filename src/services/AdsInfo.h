#pragma once
// The promotion feed as the parser builds it: plain records, filled in the order the feed is read.

#include "platform/render/DrawList.h"

#include <optional>
#include <string>
#include <vector>

/// One promoted app: where a tap goes and the picture to show.
struct AdsItemType1 {
  std::string storeUrl;              ///< the link a tap opens
  std::string imageUrl;              ///< the picture to download
  std::optional<qv::Sprite> sprite;  ///< the downloaded picture; absent until it has arrived
};

/// A promoted app with the words the feed gives about it.
struct AdsItemType2 : AdsItemType1 {
  std::string title;        ///< the app's name
  std::string description;  ///< a line about the app
  int stars = 0;            ///< its rating
};

/// When the feed would like the rating prompt to appear.
struct Number_level_passed_to_rate {
  int rate_condition = 10;  ///< levels passed before asking
};

/// The panel's entries: one big tile and the small ones.
struct Smart_more_app {
  std::optional<AdsItemType2> big_ad;  ///< the big tile's app
  std::vector<AdsItemType2> small_ad;  ///< the small tiles' apps, in feed order
};

/// The whole parsed feed.
struct AdsInfo {
  std::optional<Number_level_passed_to_rate> number_level_passed_to_rate;  ///< absent until the feed has it
  Smart_more_app smart_more_app;                                           ///< always present
  std::optional<AdsItemType2> more_app;                                    ///< the more-apps tile's entry
};
