#pragma once
// A rotator piece: a ball that enters it is thrown off in a random upward diagonal.

#include "platform/core/Component.h"

#include <cstdint>

class ItemXoay : public qv::Component {
 public:
  /// A ball has entered it this turn.
  bool active = false;
  /// Its cell's list index.
  std::int32_t stt = 0;
};
