#pragma once
// The ad manager: network check and the rewarded-video service.

#include "platform/core/Component.h"

class Zev_AdManager2 : public qv::Component {
 public:
  static Zev_AdManager2* ads;

  /// Whether the platform reports the network reachable.
  static bool IsInternetConnection();
};
